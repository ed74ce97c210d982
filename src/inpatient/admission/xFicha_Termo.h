// A consent term printed from a MEMORANDO template (rows whose TIPO starts with "Termo"):
// the responsible person and the patient, the template's text, its picture and, when the
// template asks, the signature line.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Report.h"

class QMenu;
class QPushButton;

namespace db {
class DataSet;
}
namespace report {
class Label;
class Picture;
class RichText;
}  // namespace report

class TFicha_Termo : public report::Report {
public:
    TFicha_Termo();
    ~TFicha_Termo() override;

    report::Label *w_Titulo, *TipoMemo;   // TipoMemo carries the template's INDICE
    report::Label *RotuloResponsavelPor, *ResponsavelPor, *RotuloMatricula, *Matricula;
    report::RichText* Texto;
    report::Picture* Logo;
    report::Band *ChildBand1, *BandaFoto, *QRBand1;
    // The template of the print (TEXTO, TIPO, ASSINATURA, LAYOUT, LOGO by INDICE); opened on
    // TipoMemo when closed. Openers close it after printing, so the next choice is read.
    std::unique_ptr<db::DataSet> Memorando;

    const report::Document& Prepara();
    report::Label* Valor(const QString& nome) const { return controles_.busca(nome); }

private:
    void posicionaLayout(bool paisagem);
    ControlesFicha controles_;
    CabecalhoEmpresaInternacao* cabecalho_;
    RodapeInternacao* rodape_;
};

TFicha_Termo& FichaTermo();
// The term `indice` titled by its menu caption (without its accelerator), the header on
// the plan's company: previewed, or printed (`direto`); the template is closed
// afterwards. The attendance record also takes the paper from the configuration.
void ImprimeTermo(const QString& titulo, int indice, bool direto = false, bool ajustaPagina = false);
// One item per template whose TIPO starts with "Termo" (caption DESCRICAO, data INDICE),
// each calling `escolhido`; the menu goes on `botao` when there is at least one.
void PreencheMenuTermos(QMenu& menu, QPushButton* botao,
                        const std::function<void(const QString& titulo, int indice)>& escolhido);
