// The plan's code of each printed line, for a print that asks it line after line (the TISS
// guides, the statements): the aliases, SUS codes and specialty codes do not change while
// it prints, so the print holds one of these and the pricing reads each plan's rows once.
// The answers are TDados::ApelidoProc's.
#pragma once

#include <QString>
#include <functional>

class TDados;

class ApelidosDaImpressao {
public:
    QString ApelidoProc(TDados& dados, const QString& codigoamb);
    // Drops what was read: a print kept for the next run calls it as that run begins.
    void esquece() { resolve_ = {}; }

private:
    std::function<QString(TDados&, const QString&)> resolve_;
};
