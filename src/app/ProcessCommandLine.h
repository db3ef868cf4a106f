// Acting on the command line at start-up: show help, open the comparison it names, or hand
// a comparison file to the open-document operation.
#pragma once

class CCommandLine;
class IApplicationHost;
class IPrompt;

// False only when start-up must fail: help was asked for and the help is missing, which
// `prompt` is told.
bool ProcessCommandLine(const CCommandLine& commandLine, IApplicationHost& host, IPrompt* prompt);
