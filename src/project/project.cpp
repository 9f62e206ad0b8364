/*
 * Swaps the occurrence arrays out and back around a whole-record assignment, so they survive
 * uncopied while fields not saved here take their defaults.
 */
#include "project/project.h"

void project::Reset()
{
    const int32_t keptEncoding = fontEncoding;
    Int64Array keptFirst, keptLast, keptPrev;
    keptFirst.swap(firstOcc);
    keptLast.swap(lastOcc);
    keptPrev.swap(prevOcc);

    *this = project();

    fontEncoding = keptEncoding;
    firstOcc.swap(keptFirst);
    lastOcc.swap(keptLast);
    prevOcc.swap(keptPrev);
    buildVocabCheck = true;
    referOptionNone = true;
    commentsOn = true;
}
