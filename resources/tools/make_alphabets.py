#!/usr/bin/env python3
"""Generate resources/tvl5.dat, the alphabet file shipped with Tarnvell.

Usage:  python3 make_alphabets.py [OUTPUT]      (default: ../tvl5.dat)

Each alphabet is written as a list of rows in sort order, one symbol a row.
A row is a token of the form [CODE:]FORMS:

  FORMS   "Xx"          capital X, small x (one character each)
          "X"           one character that is both the capital and the small form
          "CAP/small"   forms of several characters (a symbol such as CH/ch)
  CODE    "1" letter (the default), "2" a letter that sorts with the letter
          before it (an accented variant), "3" a symbol kept inside the word
          but passed over in sorting, "4" a symbol that closes its word,
          "0" a symbol ignored in words and keys, "!" a ligature; "=" is
          short for "2:".

The output is pure ASCII: every value is escaped the way the program's own
XML writer escapes it, so that saving the list from the alphabet editor
gives back the same bytes.
"""

import os
import sys
import unicodedata

# ---------------------------------------------------------------------------
# Escaping and file layout (kept identical to the program's writer)


def string_to_xml(s):
    out = []
    for ch in s:
        c = ord(ch) & 0x1FFFF
        if c in (34, 39):
            out.append("&#%d;" % c)
        elif c == 38:
            out.append("&amp;")
        elif c == 60:
            out.append("&lt;")
        elif c == 62:
            out.append("&gt;")
        elif c <= 32:
            out.append("&#%d;" % c)
        elif c <= 127:
            out.append(chr(c))
        elif c <= 255:
            out.append("&#%d;" % c)
        else:
            out.append("&#x%x;" % c)
    return "".join(out)


HEADER = (
    '<?xml version="1.0" standalone="yes"?>\n'
    "<!DOCTYPE tvldata [\n"
    "<!ELEMENT tvldata (block*)>\n"
    "<!ELEMENT block (alphabet, capital, smaller, codings, hint?, notes?)>\n"
    "<!ELEMENT alphabet (#PCDATA)>\n"
    "<!ELEMENT capital (#PCDATA)>\n"
    "<!ELEMENT smaller (#PCDATA)>\n"
    "<!ELEMENT codings (#PCDATA)>\n"
    "<!ELEMENT hint (#PCDATA)>\n"
    "<!ELEMENT notes (#PCDATA)>\n"
    "]>\n"
    "<tvldata>\n"
)


def block(name, capital, small, codings, hint, notes):
    text = "<block>\n<alphabet>%s</alphabet>\n<capital>%s</capital>\n" \
           "<smaller>%s</smaller>\n<codings>%s</codings>\n" % (
               string_to_xml(name), string_to_xml(capital),
               string_to_xml(small), string_to_xml(codings))
    if hint:
        text += "<hint>" + string_to_xml(hint) + "</hint>\n"
    if notes:
        text += "<notes>" + string_to_xml(notes) + "</notes>\n"
    return text + "</block>\n"


# ---------------------------------------------------------------------------
# Rows

CODES = set("0123456.#!")


def parse_row(token):
    code = "1"
    if token[0] in "=!" and len(token) > 1:
        code, token = ("2" if token[0] == "=" else "!"), token[1:]
    elif len(token) > 2 and token[1] == ":" and token[0] in CODES:
        code, token = token[0], token[2:]
    if "/" in token and len(token) > 1:
        cap, small = token.split("/")
    elif len(token) == 2:
        cap, small = token[0], token[1]
    elif len(token) == 1:
        cap = small = token
    else:
        raise ValueError("bad row token %r" % token)
    return (cap, small, code)


def rows_of(tokens):
    return [parse_row(t) for t in tokens.split()]


def join_rows(rows):
    """Turn rows into the capital, small and codings strings."""
    caps, smalls, codes = [], [], []
    for cap, small, code in rows:
        if len(cap) != len(small):
            raise ValueError("forms of unequal length: %r %r" % (cap, small))
        if code not in CODES:
            raise ValueError("coding %r not accepted by the editor" % code)
        caps.append(cap)
        smalls.append(small)
        codes.append(code + "^" * (len(cap) - 1))
    return "".join(caps), "".join(smalls), "".join(codes)


def ignored(*codepoints):
    """Rows for marks that are passed over (vowel points, cantillation ...)."""
    return [(chr(c), chr(c), "0") for c in codepoints]


def crange(a, b):
    return list(range(a, b + 1))


# Apostrophes: the straight one and the typographic one (U+2019).
APOS = "\u0027 \u2019"
APOS3 = " ".join("3:" + a for a in APOS.split())
APOS4 = " ".join("4:" + a for a in APOS.split())


def latin(extra):
    """The 26 letters A-Z with rows inserted after given letters.

    extra maps a letter (capital) to row tokens placed right after it.
    """
    tokens = []
    for i in range(26):
        c = chr(ord("A") + i)
        tokens.append(c + c.lower())
        if c in extra:
            tokens.append(extra[c])
    return " ".join(tokens)


# ---------------------------------------------------------------------------
# Greek

GREEK_LETTERS = "ΑαΒβΓγΔδΕεΖζΗηΘθΙιΚκΛλΜμΝνΞξΟοΠπΡρΣσΤτΥυΦφΧχΨψΩω"
GREEK_BASES = {GREEK_LETTERS[i + 1]: GREEK_LETTERS[i]
               for i in range(0, len(GREEK_LETTERS), 2)}

# Order of the accented forms of one letter: breathing, then accent, then
# diaeresis, then iota subscript, then vowel length.
_BREATHING = {"\u0313": 1, "\u0314": 2}
_ACCENT = {"\u0301": 1, "\u0300": 2, "\u0342": 3}


def _greek_variant_key(ch):
    marks = unicodedata.normalize("NFD", ch)[1:]
    breathing = max([_BREATHING.get(m, 0) for m in marks] + [0])
    accent = max([_ACCENT.get(m, 0) for m in marks] + [0])
    return ("\u0345" in marks, "\u0304" in marks or "\u0306" in marks,
            "\u0306" in marks, breathing, "\u0308" in marks, accent, ord(ch))


def greek_variants(polytonic):
    """Accented forms of each small letter, as (capital, small) pairs.

    A small form without a capital of its own (such as alpha with
    perispomeni) is its own capital.
    """
    chars = []
    for lo, hi in ((0x0370, 0x03FF), (0x1F00, 0x1FFF)):
        for c in range(lo, hi + 1):
            ch = chr(c)
            if unicodedata.category(ch) not in ("Lu", "Ll", "Lt"):
                continue
            d = unicodedata.normalize("NFD", ch)
            if len(d) < 2 or d[0] not in GREEK_LETTERS:
                continue
            if not polytonic and not set(d[1:]) <= {"\u0301", "\u0308"}:
                continue
            chars.append(ch)
    capitals = [ch for ch in chars if unicodedata.category(ch) != "Ll"]
    smalls = [ch for ch in chars if unicodedata.category(ch) == "Ll"]
    partner = {}
    for cap in capitals:
        low = cap.lower()
        if len(low) == 1 and low in smalls:
            # Prefer the code point of the same block as the small form
            # (the tonos capitals for the tonos smalls, and so on).
            old = partner.get(low)
            if old is None or abs(ord(cap) - ord(low)) < abs(ord(old) - ord(low)):
                partner[low] = cap
    used_caps = set(partner.values())
    missing = [c for c in capitals if c not in used_caps]
    if missing:
        raise ValueError("capitals without small form: %r" % missing)
    by_base = {}
    for s in smalls:
        base = unicodedata.normalize("NFD", s)[0]
        by_base.setdefault(base, []).append(s)
    for base in by_base:
        by_base[base].sort(key=_greek_variant_key)
    return {base: [(partner.get(s, s), s) for s in lst]
            for base, lst in by_base.items()}


def greek_rows(polytonic):
    variants = greek_variants(polytonic)
    rows = []
    for i in range(0, len(GREEK_LETTERS), 2):
        cap, small = GREEK_LETTERS[i], GREEK_LETTERS[i + 1]
        rows.append((cap, small, "1"))
        for vcap, vsmall in variants.get(small, []):
            rows.append((vcap, vsmall, "2"))
        if small == "σ":
            rows.append(("ς", "ς", "2"))
            if polytonic:
                rows.append(("\u03f9", "\u03f2", "2"))  # lunate sigma
        if polytonic and small == "ε":
            rows.append(("\u03dc", "\u03dd", "1"))      # digamma
        if polytonic and small == "π":
            rows.append(("\u03d8", "\u03d9", "1"))      # koppa
        if polytonic and small == "ω":
            rows.append(("\u03e0", "\u03e1", "1"))      # sampi
    elision = ["\u2019", "\u02bc", "\u0027"]
    if polytonic:
        elision.append("\u1fbd")                        # koronis
    rows += [(a, a, "4") for a in elision]
    if polytonic:
        # Combining accents and breathings of decomposed text.
        rows += ignored(0x0300, 0x0301, 0x0304, 0x0306, 0x0308,
                        0x0313, 0x0314, 0x0342, 0x0345)
    return rows


# ---------------------------------------------------------------------------
# Hebrew and Arabic

HEBREW = "א ב ג ד ה ו ז ח ט י כ =ך ל מ =ם נ =ן ס ע פ =ף צ =ץ ק ר ש ת"


def hebrew_rows():
    rows = rows_of(HEBREW)
    rows += [("\u05f3", "\u05f3", "3"), ("\u05f4", "\u05f4", "3")]  # geresh, gershayim
    rows += ignored(*crange(0x0591, 0x05BD), 0x05BF, 0x05C1, 0x05C2,
                    0x05C4, 0x05C5, 0x05C7)
    return rows


ARABIC = ("ا =آ =أ =إ =ٱ =ء =ؤ =ئ ب ت =ة ث ج ح خ د ذ ر ز س ش ص ض ط ظ ع غ ف ق ك"
          " ل م ن ه و ي =ى")


def arabic_rows():
    rows = rows_of(ARABIC)
    # Tatweel, harakat, tanwin, shadda, sukun, superscript alef.
    rows += ignored(0x0640, *crange(0x064B, 0x065F), 0x0670)
    return rows


# Han: the ideographs of the basic block and of extension A, each a word of
# its own (coded "6"), in code-point order (radical, then strokes).
HAN = crange(0x3400, 0x4DBF) + crange(0x4E00, 0x9FFF)


def han_rows():
    return [(chr(c), chr(c), "6") for c in HAN]


# Kana in the order of the syllabary table; a voiced, half-voiced or small
# kana sorts with its plain one ("2").
KANA = ("あ =ぁ い =ぃ う =ぅ =ゔ え =ぇ お =ぉ か =が =ゕ き =ぎ く =ぐ け =げ =ゖ "
        "こ =ご さ =ざ し =じ す =ず せ =ぜ そ =ぞ た =だ ち =ぢ つ =っ =づ て =で "
        "と =ど な に ぬ ね の は =ば =ぱ ひ =び =ぴ ふ =ぶ =ぷ へ =べ =ぺ ほ =ぼ =ぽ "
        "ま み む め も や =ゃ ゆ =ゅ よ =ょ ら り る れ ろ わ =ゎ ゐ ゑ を ん")


def japanese_rows():
    rows = []
    for token in KANA.split():
        code = "2" if token[0] == "=" else "1"
        h = token[-1]
        # The katakana form stands as the capital of its hiragana.
        rows.append((chr(ord(h) + 0x60), h, code))
    # The long-vowel mark and the kana iteration marks stay in their word
    # and are passed over in sorting; the ideographic iteration mark is a
    # word of its own like the ideograph it repeats.
    rows += [("\u30fc", "\u30fc", "3"), ("\u30fd", "\u309d", "3"),
             ("\u30fe", "\u309e", "3"), ("\u3005", "\u3005", "6")]
    return rows + han_rows()


# ---------------------------------------------------------------------------
# The alphabets: name, rows, hint, notes

LATIN1 = "ISO8859_1 Latin-1 Western European"
LATIN2 = "ISO8859_2 Latin-2 Central European"
LATIN9 = "ISO8859_15 Latin-9 Western European"


def alphabets():
    a = []

    a.append(("English", rows_of(latin({
        "A": "=Àà =Áá =Ââ =Ää !Ææ", "C": "=Çç",
        "E": "=Èè =Éé =Êê =Ëë", "I": "=Ìì =Íí =Îî =Ïï", "N": "=Ññ",
        "O": "=Òò =Óó =Ôô =Öö !Œœ", "U": "=Ùù =Úú =Ûû =Üü",
    }) + " " + APOS3), LATIN1,
        "The letters A to Z. Accented letters of borrowed words (café, naïve) "
        "sort with their plain letters, Æ and Œ as AE and OE; an apostrophe "
        "stays in its word (don't) and is passed over in sorting."))

    a.append(("German", rows_of(latin({
        "A": "=Ää", "O": "=Öö", "S": "=ẞß", "U": "=Üü",
    }) + " " + APOS3), LATIN1,
        "German: Ä, Ö, Ü sort with A, O, U and ß with s, as in dictionaries; "
        "an apostrophe stays in its word."))

    a.append(("French", rows_of(latin({
        "A": "=Àà =Ââ !Ææ", "C": "=Çç", "E": "=Éé =Èè =Êê =Ëë",
        "I": "=Îî =Ïï", "O": "=Ôô !Œœ", "U": "=Ùù =Ûû =Üü", "Y": "=Ÿÿ",
    }) + " " + APOS4), LATIN9,
        "French: accented letters sort with their plain letters, Æ and Œ as "
        "AE and OE; an apostrophe ends its word, so l'homme gives l' and homme."))

    a.append(("Spanish", rows_of(latin({
        "A": "=Áá", "E": "=Éé", "I": "=Íí", "N": "Ññ", "O": "=Óó",
        "U": "=Úú =Üü",
    })), LATIN1,
        "Spanish: Ñ is a letter of its own after N; accented vowels and Ü sort "
        "with their plain letters. CH and LL are not treated as letters."))

    a.append(("Italian", rows_of(latin({
        "A": "=Àà", "E": "=Èè =Éé", "I": "=Ìì =Íí =Îî", "O": "=Òò =Óó",
        "U": "=Ùù =Úú",
    }) + " " + APOS4), LATIN1,
        "Italian: accented vowels sort with their plain letters; an apostrophe "
        "ends its word, so dell'arte gives dell' and arte."))

    a.append(("Portuguese", rows_of(latin({
        "A": "=Áá =Àà =Ââ =Ãã", "C": "=Çç", "E": "=Éé =Êê", "I": "=Íí",
        "O": "=Óó =Ôô =Õõ", "U": "=Úú =Üü",
    })), LATIN1,
        "Portuguese: accented letters and Ç sort with their plain letters."))

    a.append(("Dutch", rows_of(latin({
        "A": "=Áá =Àà =Ââ =Ää", "E": "=Éé =Èè =Êê =Ëë",
        "I": "=Íí =Ìì =Îî =Ïï", "O": "=Óó =Òò =Ôô =Öö",
        "U": "=Úú =Ùù =Ûû =Üü",
    }) + " " + APOS3), LATIN1,
        "Dutch: accented letters sort with their plain letters and IJ as I "
        "followed by J; an apostrophe stays in its word (auto's)."))

    a.append(("Danish/Norwegian", rows_of(latin({
        "E": "=Éé =Èè =Êê", "O": "=Óó =Òò =Ôô", "Y": "=Üü",
    }) + " Ææ =Ää Øø =Öö Åå"), LATIN1,
        "Danish and Norwegian: Æ, Ø, Å are letters of their own after Z; "
        "accented vowels sort with their plain letters, Ü with Y, Ä with Æ "
        "and Ö with Ø."))

    a.append(("Swedish", rows_of(latin({
        "E": "=Éé", "Y": "=Üü",
    }) + " Åå Ää =Ææ Öö =Øø"), LATIN1,
        "Swedish: Å, Ä, Ö are letters of their own after Z; É sorts with E, "
        "Ü with Y, Æ with Ä and Ø with Ö."))

    a.append(("Finnish", rows_of(latin({
        "S": "=Šš", "Y": "=Üü", "Z": "=Žž",
    }) + " Åå Ää Öö " + APOS3), LATIN9,
        "Finnish: Å, Ä, Ö are letters of their own after Z; Š sorts with S, "
        "Ž with Z and Ü with Y; an apostrophe stays in its word (vaa'an)."))

    a.append(("Icelandic", rows_of(
        "Aa Áá Bb Cc Dd Ðð Ee Éé Ff Gg Hh Ii Íí Jj Kk Ll Mm Nn Oo Óó Pp Qq "
        "Rr Ss Tt Uu Úú Vv Ww Xx Yy Ýý Zz Þþ Ææ Öö"), LATIN1,
        "Icelandic: Á, Ð, É, Í, Ó, Ú, Ý, Þ, Æ, Ö are letters of their own; "
        "C, Q, W, Z of borrowed words are included."))

    a.append(("Polish", rows_of(
        "Aa Ąą Bb Cc Ćć Dd Ee Ęę Ff Gg Hh Ii Jj Kk Ll Łł Mm Nn Ńń Oo Óó Pp "
        "Qq Rr Ss Śś Tt Uu Vv Ww Xx Yy Zz Źź Żż"), LATIN2,
        "Polish: Ą, Ć, Ę, Ł, Ń, Ó, Ś, Ź, Ż are letters of their own; "
        "Q, V, X of borrowed words are included."))

    a.append(("Czech", rows_of(
        "Aa =Áá Bb Cc Čč Dd =Ďď Ee =Éé =Ěě Ff Gg Hh CH/ch Ii =Íí Jj Kk Ll "
        "Mm Nn =Ňň Oo =Óó Pp Qq Rr Řř Ss Šš Tt =Ťť Uu =Úú =Ůů Vv Ww Xx Yy "
        "=Ýý Zz Žž"), LATIN2,
        "Czech: Č, CH, Ř, Š, Ž are letters of their own (CH after H); the "
        "other accented letters sort with their plain letters."))

    a.append(("Slovak", rows_of(
        "Aa =Áá Ää Bb Cc Čč Dd =Ďď Ee =Éé Ff Gg Hh CH/ch Ii =Íí Jj Kk Ll "
        "=Ĺĺ =Ľľ Mm Nn =Ňň Oo =Óó Ôô Pp Qq Rr =Ŕŕ Ss Šš Tt =Ťť Uu =Úú Vv "
        "Ww Xx Yy =Ýý Zz Žž"), LATIN2,
        "Slovak: Ä, Č, CH, Ô, Š, Ž are letters of their own (CH after H); the "
        "other accented letters sort with their plain letters, and DZ, DŽ "
        "as D followed by Z, Ž."))

    a.append(("Hungarian", rows_of(
        "Aa =Áá Bb Cc CS/cs Dd DZ/dz Ee =Éé Ff Gg GY/gy Hh Ii =Íí Jj Kk Ll "
        "LY/ly Mm Nn NY/ny Oo =Óó Öö =Őő Pp Qq Rr Ss SZ/sz Tt TY/ty Uu =Úú "
        "Üü =Űű Vv Ww Xx Yy Zz ZS/zs"), LATIN2,
        "Hungarian: CS, DZ, GY, LY, NY, SZ, TY, ZS, Ö, Ü are letters of their "
        "own; long vowels sort with their short ones. DZS is read as DZ "
        "followed by S."))

    a.append(("Romanian", rows_of(
        "Aa Ăă Ââ Bb Cc Dd Ee Ff Gg Hh Ii Îî Jj Kk Ll Mm Nn Oo Pp Qq Rr Ss "
        "Șș =Şş Tt Țț =Ţţ Uu Vv Ww Xx Yy Zz"), LATIN2,
        "Romanian: Ă, Â, Î, Ș, Ț are letters of their own; Ş and Ţ written "
        "with a cedilla sort with Ș and Ț."))

    a.append(("Croatian", rows_of(
        "Aa Bb Cc Čč Ćć Dd DŽ/dž Đđ Ee Ff Gg Hh Ii Jj Kk Ll LJ/lj Mm Nn "
        "NJ/nj Oo Pp Qq Rr Ss Šš Tt Uu Vv Ww Xx Yy Zz Žž"), LATIN2,
        "Croatian: Č, Ć, DŽ, Đ, LJ, NJ, Š, Ž are letters of their own; "
        "Q, W, X, Y of borrowed words are included."))

    a.append(("Turkish", rows_of(
        "Aa =Ââ Bb Cc Çç Dd Ee Ff Gg Ğğ Hh Iı İi =Îî Jj Kk Ll Mm Nn Oo Öö "
        "Pp Qq Rr Ss Şş Tt Uu =Ûû Üü Vv Ww Xx Yy Zz " + APOS3),
        "ISO8859_9 Latin-5 Turkish",
        "Turkish: dotless I/ı and dotted İ/i are two letters; Ç, Ğ, Ö, Ş, Ü "
        "are letters of their own, Â, Î, Û sort with A, İ, U; an apostrophe "
        "stays in its word (İstanbul'da)."))

    a.append(("Latin", rows_of(latin({
        "A": "=Āā =Ăă =Ää !Ææ", "E": "=Ēē =Ĕĕ =Ëë", "I": "=Īī =Ĭĭ =Ïï",
        "O": "=Ōō =Ŏŏ =Öö !Œœ", "U": "=Ūū =Ŭŭ =Üü", "Y": "=Ȳȳ",
    })), LATIN1,
        "Latin: the letters A to Z (I/J and U/V as separate letters); vowels "
        "with macron, breve or diaeresis sort with their plain vowels, Æ and "
        "Œ as AE and OE."))

    a.append(("Greek", greek_rows(False), "ISO8859_7 Greek",
              "Modern Greek (monotonic): accented letters and final ς sort "
              "with their plain letters; an apostrophe of elision ends its "
              "word."))

    a.append(("Greek polytonic", greek_rows(True), "ISO8859_7 Greek",
              "Ancient and polytonic Greek: every letter with breathing, "
              "accent, diaeresis or iota subscript sorts with its plain "
              "letter, final ς and lunate ϲ with σ; digamma, koppa and sampi "
              "are included; combining accents of decomposed text are passed "
              "over; an elision mark ends its word."))

    a.append(("Russian", rows_of(
        "Аа Бб Вв Гг Дд Ее =Ёё Жж Зз Ии Йй Кк Лл Мм Нн Оо Пп Рр Сс Тт Уу "
        "Фф Хх Цц Чч Шш Щщ Ъъ Ыы Ьь Ээ Юю Яя"), "ISO8859_5 Cyrillic",
        "Russian: Ё sorts with Е, as in dictionaries."))

    a.append(("Ukrainian", rows_of(
        "Аа Бб Вв Гг Ґґ Дд Ее Єє Жж Зз Ии Іі Її Йй Кк Лл Мм Нн Оо Пп Рр Сс "
        "Тт Уу Фф Хх Цц Чч Шш Щщ Ьь Юю Яя " + APOS3 + " 3:\u02bc"),
        "KOI8_U Ukrainian Cyrillic",
        "Ukrainian: Ґ, Є, І, Ї are letters of their own; the apostrophe stays "
        "in its word (м'ясо) and is passed over in sorting."))

    a.append(("Bulgarian", rows_of(
        "Аа Бб Вв Гг Дд Ее Жж Зз Ии =Ѝѝ Йй Кк Лл Мм Нн Оо Пп Рр Сс Тт Уу "
        "Фф Хх Цц Чч Шш Щщ Ъъ Ьь Юю Яя"), "ISO8859_5 Cyrillic",
        "Bulgarian: Ѝ sorts with И."))

    a.append(("Serbian Cyrillic", rows_of(
        "Аа Бб Вв Гг Дд Ђђ Ее Жж Зз Ии Јј Кк Лл Љљ Мм Нн Њњ Оо Пп Рр Сс "
        "Тт Ћћ Уу Фф Хх Цц Чч Џџ Шш"), "ISO8859_5 Cyrillic",
        "Serbian in Cyrillic script, in the order of Vuk's alphabet."))

    a.append(("Hebrew", hebrew_rows(), "ISO8859_8 Hebrew",
              "Hebrew: the final forms ך ם ן ף ץ sort with their letters; "
              "geresh and gershayim stay in their words; vowel points and "
              "cantillation marks are passed over."))

    a.append(("Arabic", arabic_rows(), "ISO8859_6 Arabic",
              "Arabic in alphabetical order: hamza and the forms of alef, "
              "with ؤ and ئ, sort with alef, ة with ت and ى with ي; short "
              "vowels, shadda, sukun, tanwin and tatweel are passed over."))
    a.append(("Chinese", han_rows(), "CP936 Simplified Chinese (GBK); CP950 Big5 for "
              "traditional texts",
              "Chinese: every Han character (the basic block and extension A) is a "
              "word of its own, in code-point order (by radical, then strokes); "
              "punctuation, digits and Latin letters are not part of words."))

    a.append(("Japanese", japanese_rows(), "CP932 Japanese (Shift-JIS)",
              "Japanese: every kanji is a word of its own; a run of kana is a "
              "word, sorted in the order of the syllabary table, voiced and "
              "small kana with their plain ones; katakana are given as the "
              "capital forms of hiragana, so a word sorts the same in either "
              "script (merging capitals writes it in hiragana); the long-vowel "
              "mark and the iteration marks stay in their word."))
    return a


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "tvl5.dat")
    entries = []
    names = set()
    for name, rows, hint, notes in alphabets():
        if name in names:
            raise ValueError("duplicate alphabet name %r" % name)
        names.add(name)
        capital, small, codings = join_rows(rows)
        entries.append((name, capital, small, codings, hint, notes))
    entries.sort(key=lambda e: [ord(c) for c in e[0]])
    text = HEADER + "".join(block(*e) for e in entries) + "</tvldata>\n"
    text.encode("ascii")
    tmp = out + ".tmp"
    with open(tmp, "w", encoding="ascii", newline="\n") as f:
        f.write(text)
    os.replace(tmp, out)


if __name__ == "__main__":
    main()
