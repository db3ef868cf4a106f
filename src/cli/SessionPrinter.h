// Prints a compare session in a stable, readable form: what a command line or a comparison
// file would make the program open, followed by the command line that reproduces it.
#pragma once

#include <ostream>

class CCompareSession;
class CFolderCompareSession;
class CTextCompareSession;

void PrintSession(std::ostream& out, const CCompareSession& session);
// The settings of a folder or text session alone: methods, options and filters, or rules
// and line filter.
void PrintFolderDefaults(std::ostream& out, const CFolderCompareSession& session);
void PrintTextDefaults(std::ostream& out, const CTextCompareSession& session);
