// The folder comparison's text method: two files compared line by line through the text
// comparison pipeline, with the rules the method takes from the settings.
#pragma once

#include "folder/TextContentComparer.h"

class CTextContentComparer : public ITextContentComparer {
public:
    int CompareFiles(const std::string& left, const std::string& right,
                     const TEXT_CONTENT_OPTIONS& options) override;
};
