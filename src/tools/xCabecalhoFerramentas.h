// The company block at the top of the tools' prints (name, address, city, CNPJ,
// telephone, e-mail and logo) and their page footer (time, date, page, the user, the form's
// label). The company is the one of the user's "empresa" setting, else the first one,
// read by its own statement so the shared company record never moves.
#pragma once

#include <QColor>
#include <QString>

namespace report {
class Band;
class Label;
class Picture;
class Report;
}  // namespace report

struct CabecalhoFerramentas {
    report::Label *razao = nullptr, *endereco = nullptr, *cidade = nullptr, *cnpj = nullptr, *telefone = nullptr,
                  *email = nullptr;
    report::Picture* logo = nullptr;
    QColor corRelatorio;   // EMPRESAS.CORRELATORIO (a colour number); invalid when none

    // The block's controls in `banda`, from its top.
    void cria(report::Band& banda);
    // Reads the company and fills the block.
    void preenche();
};

// The footer: "Horário: ", "Data: ", "Página:", the logged-in user's name, `rotulo` and
// the program's signature.
void RodapeFerramentas(report::Report& relatorio, report::Band& rodape, const QString& rotulo);
