#pragma once

#include "core/command_line.h"

namespace talvex {

struct Context;

// dir (which only points to the help), sysdir, prgdir, usrdir, tmpdir, wrkdir, dtadir [MASK].
void dirCommand(Context& context, CommandLine& line);
void sysDirCommand(Context& context, CommandLine& line);
void prgDirCommand(Context& context, CommandLine& line);
void usrDirCommand(Context& context, CommandLine& line);
void tmpDirCommand(Context& context, CommandLine& line);
void wrkDirCommand(Context& context, CommandLine& line);
void dtaDirCommand(Context& context, CommandLine& line);

// The entries of a fileconvert command line, command word removed: file names, a mode word
// (mac, dos, unix) and the word "format". One file is converted in place, keeping a backup;
// with two or more, the first is converted into the last. All names are in the data directory.
bool fileConvert(Context& context, TokenArray& tokens);

// fileconvert, fc
void fileConvertCommand(Context& context, CommandLine& line);

}  // namespace talvex
