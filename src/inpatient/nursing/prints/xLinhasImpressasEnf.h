// The rows a print of the chart walks when it computed them itself (sums carried from
// row to row, texts joined from detail tables): read once per run, walked in order.
#pragma once

#include <QList>
#include <QVariantMap>

#include "platform/report/RowCursor.h"

class LinhasImpressasEnf : public report::RowCursor {
public:
    QList<QVariantMap> linhas;

    void first() override { atual_ = 0; }
    void next() override { ++atual_; }
    void prior() override { atual_ = qMax(0, atual_ - 1); }
    bool eof() const override { return atual_ >= linhas.size(); }
    bool isEmpty() const override { return linhas.isEmpty(); }

    // The current row (empty past the end).
    QVariantMap atual() const { return eof() ? QVariantMap() : linhas.at(atual_); }
    QString texto(const QString& coluna) const { return atual().value(coluna).toString(); }

private:
    int atual_ = 0;
};
