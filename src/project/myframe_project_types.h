// Types the main window's state needs for project files, markup escapers, ligature sort codes.
// Included by core/myframecore.h before the class.
#pragma once

#include <functional>

class wxTextInputStream;
class wxTextOutputStream;
class wxXmlNode;
class wxZipOutputStream;
