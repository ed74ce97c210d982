// The smaller prints of an attendance: the company heading, the captioned values of the
// attendance and its patient, the handwriting areas and the page footer with the user
// who prints. A print kept between uses fills every value again on each run; printed
// blank, its data fields are off and the captions it computes stay empty.
#pragma once

#include <QStringList>

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

namespace report {
class Band;
class Label;
}  // namespace report

class TImpressoAtendimento : public TFichaAtendimentoBase {
public:
    // `cabecalho`: the company heading with the attendance number; `identificador`: the
    // footer's name of the print (empty: no footer).
    TImpressoAtendimento(const QString& titulo, const QString& identificador, bool cabecalho = true,
                         bool saida = false);

    bool branco = false;   // "Imprimir Formulário em Branco?" answered Yes

    CabecalhoFicha cabecalho;
    CamposFicha campos;
    RodapeFicha rodape;

    // The band's width in design pixels.
    qreal largura() const;
    // The value of a field as the last run printed it ("" when it is off).
    QString impresso(const QString& nome) const;

protected:
    void Preenche(const DadosFicha& d) final;
    virtual void PreencheImpresso(const DadosFicha& d) = 0;

    // Values a blank print keeps (computed captions such as the age).
    QStringList mantidosEmBranco;

    report::Band* banda(qreal alturaPx, const char* nome);
    // Fixed texts, one under the other from y; the next free y.
    qreal textos(report::Band* b, qreal x, qreal y, qreal w, const QStringList& linhas, qreal pontos = 8,
                 int estilo = 0, qreal passo = 14);
};

// The patient's colour as the prints caption it ("P" "PARDO" … "9" "9-SEM INFORMAÇÃO");
// "" for a code outside the table.
QString CorRacaImpresso(const QString& cor);
// The patient's address: ENDERECO, NUMERO, BAIRRO, CIDADE, UF trimmed and joined by
// ", ", ", ", " - ", "/".
QString EnderecoImpresso(const DadosFicha& d);
