// The copy of a patients-per-service report into a new spreadsheet: "Serviços" in the
// first cell, then from the fourth row one row per item (attendance, date, plan, patient,
// quantity, value). The workbook is written in a private temporary folder and opened with
// the desktop's spreadsheet program when the report is complete, and left to the user.
#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

class QTemporaryDir;

namespace xlsx {
class Sheet;
class Workbook;
}  // namespace xlsx

class TPlanilhaServicos {
public:
    TPlanilhaServicos();
    ~TPlanilhaServicos();

    void Inicia();
    void Linha(int atendimento, const QDateTime& data, const QString& convenio, const QString& paciente,
               double quantidade, double valor);
    // Writes and opens the workbook; a failure to write shows its reason.
    void Conclui();
    bool Ativa() const { return livro_ != nullptr; }

private:
    std::unique_ptr<QTemporaryDir> pasta_;
    std::unique_ptr<xlsx::Workbook> livro_;
    xlsx::Sheet* folha_ = nullptr;
    int linha_ = 3;
};
