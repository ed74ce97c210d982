// An item the chart posts to the attendance's account (a visit, a consultation, an
// interconsultation, a physiotherapy session): through the main data module's shared
// items dataset, so that its own rules price it and may refuse it.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {
class DataSet;
}

struct ItemContaEnf {
    int codigocps = 0;   // 0: the attendance the items dataset follows
    QString grupo, codigo;
    QDate dia;
    QDateTime hora;      // time of day, on 30/12/1899
    int medico = 0;
    QVariant especialidade;
    bool medicoPrimeiro = false;   // the professional before the code, for the rules that read him
};

// The time of day as the account columns keep it.
QDateTime HoraDoDiaConta(const QTime& hora);

// Appends and posts the item; a refusal cancels it and reaches the caller. The item's key.
QVariant LancaItemContaEnf(db::DataSet& cps2, const ItemContaEnf& item);
