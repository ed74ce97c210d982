// The installation's own sheets and forms: a MEMORANDO template (its rich text, kind and
// print options) under the attendance's header and patient data. TFicha_Memo2 prints
// every layout but "H"; TFicha_Memo3, its twin, the "H" layout on a turned page.
#pragma once

#include <QMenu>
#include <QString>
#include <functional>

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

namespace report {
class RichText;
}

class TFicha_Memo2 : public TFichaAtendimentoBase {
public:
    // `memo3`: the "H" layout's twin (TFicha_Memo3).
    explicit TFicha_Memo2(bool memo3 = false);

    const bool memo3;
    // The caller's choice: the title (the menu caption without its accelerator) and the
    // template's INDICE.
    QString w_Titulo;
    int TipoMemo = 0;

    CabecalhoFicha cabecalho;
    CamposFicha campos;
    report::Label *titulo = nullptr, *legendaSegurado = nullptr, *legendaMatricula = nullptr;
    report::Band *notas = nullptr, *internamento = nullptr, *textoInternamento = nullptr, *corpo = nullptr,
                 *assinaturas = nullptr;
    report::RichText *observacao = nullptr, *texto = nullptr, *textoInterno = nullptr;
    report::Label *w_Medico = nullptr, *w_Cremeb = nullptr, *w_paciente = nullptr, *w_Ala = nullptr, *w_Leito = nullptr,
                  *w_MedicoInterno = nullptr, *w_CremebInterno = nullptr, *w_IdadeInterno = nullptr;
    report::Shape *linhaMedico = nullptr, *linhaPaciente = nullptr;
    RodapeFicha rodape;
    QString tipo;   // the kind of the template this print read

protected:
    void Preenche(const DadosFicha& d) override;

private:
    QList<report::Control*> planoCab_;   // the header's plan fields (off for the short kinds)
    qreal alturaCabecalho_ = 0;
};

class TFicha_Memo3 : public TFicha_Memo2 {
public:
    TFicha_Memo3() : TFicha_Memo2(true) {}
};

// The template `indice` titled `titulo` (its accelerator dropped), in the layout of that
// very row: printed (`direto`) or previewed.
void ImprimeMemorando(const QString& titulo, int indice, bool direto);
// The same in the layout given (landscape: the wide form), whatever the row's own.
void ImprimeMemorandoNoLeiaute(const QString& titulo, int indice, bool paisagem, bool direto);

// One entry per template of the personalised kinds (the consultation desk lists no
// "Form. Internamento"): caption DESCRICAO, data INDICE, each calling `escolhido`.
void PreencheMenuMemorandos(QMenu& menu, bool comInternamento,
                            const std::function<void(const QString& titulo, int indice)>& escolhido);

void LiberaFichasMemorando();
