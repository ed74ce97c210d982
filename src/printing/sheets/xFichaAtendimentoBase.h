// What every attendance sheet does the same way: it is kept by its caller between prints,
// reads its own attendance by key each time and fills every computed text anew, then
// renders, previews, prints or writes a PDF.
#pragma once

#include <QString>
#include <functional>

#include "printing/sheets/xDadosFicha.h"
#include "platform/report/Report.h"

// A print form kept by its caller: Prepara reads what it prints and renders (false:
// nothing to print); Visualiza previews and Imprime prints what it prepared.
class TFichaImpressa : public report::Report {
public:
    virtual bool Prepara() = 0;
    void Visualiza();
    void Imprime();

protected:
    // An A4 page whose preview offers no minimise button; the width inside its margins in
    // design pixels.
    qreal PaginaA4Ficha();
    // The usual preparation: renders when `carregou` (what the form read) holds, else
    // renders nothing and answers false.
    bool RenderizaSe(bool carregou);
    // The same for a form that `preenche` reads and fills: an error while reading shows its
    // message ("Erro: …") and renders nothing, so that no half-filled form prints; a read
    // the user cancelled ends silently.
    bool RenderizaSePreencher(const std::function<bool()>& preenche);
};

class TFichaAtendimentoBase : public TFichaImpressa {
public:
    int codigocps = 0;   // the attendance, set before each print

    // Reads the attendance and fills the sheet, then renders; false (nothing rendered)
    // when the attendance does not exist.
    bool Prepara() override;
    // Reads the attendance and fills the sheet without rendering (an output renders it);
    // false when the attendance does not exist.
    bool Carrega();
    // The sheet as a PDF file (the folder is made when missing); false without the attendance.
    bool ExportaPdf(const QString& caminho);

    // What the last preparation read.
    const DadosFicha& dados() const { return dados_; }

protected:
    virtual void Preenche(const DadosFicha& d) = 0;
    DadosFicha dados_;
};

// A parameter of the program ("" when missing) and whether it is "S".
QString ParametroFicha(const char* nome, const QString& padrao = {});
bool SimFicha(const char* nome);
