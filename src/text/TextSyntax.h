// The syntax colouring a text buffer can carry: a parser that splits one line into colour
// blocks and returns the state (cookie) carried into the next line.
#pragma once

#include "syntax/SyntaxParser.h"

#include <functional>
#include <memory>
#include <string>

using CTextSyntax = CSyntaxParser;

// Chooses the syntax of a file from its extension ("cpp", without the dot); nullptr for none.
using SyntaxSelector = std::function<std::shared_ptr<CTextSyntax>(const std::string& extension)>;
