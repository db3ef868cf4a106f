// The 28 language parsers in factory order; the position is each definition's id.
#pragma once

#include "syntax/SyntaxParser.h"

#include <memory>
#include <vector>

std::vector<std::shared_ptr<CSyntaxParser>> CreateSyntaxParsers();
