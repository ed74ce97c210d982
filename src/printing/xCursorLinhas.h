// The rows a print composed before its first band, walked by the report's detail: a
// vector the print fills and the index its bands read.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/report/RowCursor.h"

template <class Linha>
class CursorDeLinhas : public report::RowCursor {
public:
    CursorDeLinhas(const std::vector<Linha>& linhas, std::size_t& atual) : linhas_(linhas), atual_(atual) {}
    void first() override { atual_ = 0; }
    void next() override { ++atual_; }
    void prior() override
    {
        if (atual_ > 0)
            --atual_;
    }
    bool eof() const override { return atual_ >= linhas_.size(); }
    bool isEmpty() const override { return linhas_.empty(); }

private:
    const std::vector<Linha>& linhas_;
    std::size_t& atual_;
};
