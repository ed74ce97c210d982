// The layout the health-plan registry's lists share: the company's header (logo, name,
// CNPJ, address, city, phone, e-mail), the title and the list's identifier; the footer
// with date, time, page, the user's name and the two texts the caller fills; the footer
// coloured with the company's report colour (EMPRESAS.CORRELATORIO).
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/report/Report.h"

namespace db {
class DataSet;
}
namespace report {
class Band;
class Label;
class Picture;
class TextControl;
}  // namespace report

class TListaConvenioLayout : public report::Report {
public:
    TListaConvenioLayout(const QString& titulo, const QString& identificador);
    ~TListaConvenioLayout() override;

    std::unique_ptr<db::DataSet> Query;   // the list's rows, parameter :convenio
    report::Band *Cabecalho = nullptr, *CabecalhoColunas = nullptr, *Detalhe = nullptr, *w_Rodape = nullptr;
    report::Picture* w_Logo = nullptr;
    report::Label *w_Titulo = nullptr, *w_Identificador = nullptr;
    // 1 and 2 the caller's texts; 3 date, 4 time, 5 page, 6 the user.
    report::Label *w_Rodape1 = nullptr, *w_Rodape2 = nullptr, *w_Rodape3 = nullptr, *w_Rodape4 = nullptr,
                  *w_Rodape5 = nullptr, *w_Rodape6 = nullptr;

    // Opens the list of plan `convenio` with the footer texts and renders it; false when
    // there is nothing to print (an empty list prints no page).
    bool Prepara(int convenio, const QString& rodape1, const QString& rodape2);
    void Fecha();

protected:
    // A column: its title in the column header, its value in the detail band.
    report::TextControl* coluna(const QString& titulo, const char* campo, qreal x, qreal largura);
    // What the company's colour paints: bands and controls.
    std::vector<report::Band*> bandasColoridas;
    std::vector<report::TextControl*> controlesColoridos;
    qreal largura() const;
    // Run before the query opens (extra parameters, lines of the select).
    virtual void antesDeAbrir() {}

private:
    void preencheEmpresa();
};
