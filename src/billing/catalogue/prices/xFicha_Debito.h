// The print of one debit note: the institution, the note, its attendance's patient and
// the note's lines with each period's length. The patient is the note's own, whatever
// attendance the shared datasets stand on.
#pragma once

#include <memory>

#include "platform/report/Report.h"

namespace db {
class DataSet;
}
namespace report {
class Label;
class Picture;
}  // namespace report

class TFicha_Debito : public report::Report {
public:
    TFicha_Debito();
    ~TFicha_Debito() override;

    std::unique_ptr<db::DataSet> NtDebito;      // the note
    std::unique_ptr<db::DataSet> NotaDebito;    // its lines, by ID
    report::Picture* w_Logo = nullptr;
    // The values printed, by their names ("w_Nome", "w_Idade" ...).
    report::Label* Valor(const QString& nome) const;

    // Reads note `id`, its lines and its patient; false when the note does not exist.
    bool Prepara(int id);
    // Closes both queries (after printing or preview).
    void Fecha();

private:
    std::map<QString, report::Label*> valores_;
};
