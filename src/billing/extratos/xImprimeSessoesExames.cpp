/*
 * Prints the therapy session sheet and the exam list, each on a local form that lives until
 * SaidaImpresso returns. The attendance record's sheet checks the professional, builds blank
 * session lines and then reuses ImprimeFichaSessoes. The two exam lists differ only in the method
 * that loads them.
 */
#include "billing/extratos/xImprimeSessoesExames.h"

#include "billing/extratos/xFicha_CPSFisio.h"
#include "billing/extratos/xListaExames.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/ui/Dialogs.h"
#include "printing/documents/xSaidaImpresso.h"
#include "support/exams/xFiltroExames.h"

namespace extrato {

void ImprimeFichaSessoes(const QString& medico, const QStringList& linhas, const QImage& assinatura, bool direto)
{
    TFicha_CPSFisio ficha;
    ficha.x_medico = medico;
    ficha.QRMemo1->lines = linhas;
    ficha.Assinatura->image = assinatura;
    // A null image turns the picture off.
    ficha.Assinatura->enabled = !assinatura.isNull();
    ficha.Prepara();
    SaidaImpresso()(ficha, direto);
}

void ImprimeFichaSessoesDoRegistro(const QString& medico, int quantidade, const QString& entrada, const QString& saida,
                                   const QImage& assinatura, bool direto)
{
    // A name made only of spaces counts as missing; the check sits here because
    // ImprimeFichaSessoes accepts an empty name.
    if (medico.trimmed().isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Atenção!. é necessário definir o profissional"));
        return;
    }
    ImprimeFichaSessoes(medico, TFicha_CPSFisio::SessoesEmBranco(quantidade, entrada, saida), assinatura, direto);
}

void ImprimeListaExames(const SelecaoListaExames& selecao)
{
    TListaExames lista;
    lista.Abre(selecao);
    SaidaImpresso()(lista, false);
}

void ImprimeListaExamesDoAtendimento(int codigocps)
{
    TListaExames lista;
    lista.AbreAtendimento(codigocps);
    SaidaImpresso()(lista, false);
}

}  // namespace extrato
