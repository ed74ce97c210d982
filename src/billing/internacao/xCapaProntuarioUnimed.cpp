/*
 * Prints the one-band cover of an inpatient record. The constructor lays out the labels once and
 * keeps pointers to those whose text changes; Abre binds the attendance and the treatment and
 * opens the query; Prepara renders, and the before-print hook copies the values into the labels.
 * Abre therefore has to come before Prepara. Part of the text comes from the current rows of the
 * shared Inter2 and Vendedor data sets, so Inter2 must already stand on the period being printed.
 */
#include "billing/internacao/xCapaProntuarioUnimed.h"

#include "printing/xImpressoInternacao.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

using namespace impresso_internacao;

TCapaProntuarioUnimed& TCapaProntuarioUnimed::Instancia()
{
    return Mantido<TCapaProntuarioUnimed>();
}

TCapaProntuarioUnimed::TCapaProntuarioUnimed()
{
    title = QStringLiteral("PRONTUÁRIO - CAPA");
    printIfEmpty = true;
    previewMinimizeButton = false;
    page.setPaper(report::Paper::A4);
    // The labels are filled in this hook and not in Abre, so each render takes the values from the
    // data sets as they stand at that moment.
    beforePrint = [this](report::Report&, bool&) { QuickRepBeforePrint(); };
    Paciente = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // The treatment is tested in the join and not in the WHERE, so an attendance without a
    // matching INTER2 row still gives a cover, with the period's columns null. FIRST 1 holds the
    // result to one row when several periods share the treatment. The patient and the plan both
    // have an A_NOME column, hence the alias A_NOME1 for the plan's.
    Paciente->sql().setLines(
        {QStringLiteral("SELECT FIRST 1 CPS1.CODIGOPAC, CPS1.CODIGOCPS, CPS1.A_TIPO, INTER2.TRATAMENTO, INTER2.A_DATA, "
                        "INTER2.A_DATAFIM, INTER2.TIPOACOMODACAO, CPS1.A_DATAFAT, INTER2.TIPOGUIA AS TIPOGUIATRAT, "
                        "CPS1.DATASAIDA, INTER2.MOTIVOALTA, INTER2.MEDICA, INTER2.ENFERMAGEM, INTER2.ADM, "
                        "INTER2.FATURA AS TIPOTRATAMENTO, PACIENTE.A_NOME, CONVENIO.A_NOME AS A_NOME1"),
         QStringLiteral("FROM CPS1 LEFT JOIN PACIENTE ON (PACIENTE.CODIGOPAC = CPS1.CODIGOPAC)"),
         QStringLiteral("LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = CPS1.CONVENIO)"),
         QStringLiteral("LEFT JOIN INTER2 ON (INTER2.CODIGOINT = CPS1.CODIGOCPS AND INTER2.TRATAMENTO = :TRATAMENTO)"),
         QStringLiteral("WHERE CPS1.CODIGOCPS = :CPS")});
    // Dividing by the size of one pixel gives the page width in the same unit as the literal
    // positions below, so w and w - 80 can be mixed with them.
    const qreal w = page.contentWidth() / report::px(1);
    Titulo = addBand(report::BandType::Title, report::px(400));
    Titulo->name = QStringLiteral("Titulo");
    rotulo(Titulo, 0, 0, w, title, 14, true)->alignment = Qt::AlignHCenter;
    rotulo(Titulo, 0, 30, 80, QStringLiteral("Paciente:"));
    w_Nome = rotulo(Titulo, 80, 30, w - 80, QString(), 10, true);
    rotulo(Titulo, 0, 48, 80, QStringLiteral("Convênio:"));
    w_Convenio = rotulo(Titulo, 80, 48, 220, QString());
    rotulo(Titulo, 310, 48, 80, QStringLiteral("Prontuário:"));
    w_Prontuario = rotulo(Titulo, 390, 48, 100, QString());
    rotulo(Titulo, 0, 64, 80, QStringLiteral("Atendimento:"));
    w_Cps = rotulo(Titulo, 80, 64, 100, QString());
    rotulo(Titulo, 190, 64, 60, QStringLiteral("Parcela:"));
    w_Parcela = rotulo(Titulo, 250, 64, 60, QString());
    rotulo(Titulo, 0, 80, 80, QStringLiteral("Entrada:"));
    w_Entrada = rotulo(Titulo, 80, 80, 100, QString());
    rotulo(Titulo, 190, 80, 60, QStringLiteral("Saída:"));
    w_Saida = rotulo(Titulo, 250, 80, 100, QString());
    rotulo(Titulo, 0, 100, 80, QStringLiteral("Acomodação:"));
    w_Apto = marca(Titulo, 80, 100, QStringLiteral("APTO"));
    w_Enf = marca(Titulo, 180, 100, QStringLiteral("ENF"));
    w_Uti = marca(Titulo, 280, 100, QStringLiteral("UTI"));
    w_ProcessoUti = marca(Titulo, 0, 120, QStringLiteral("Processo de Internação da UTI "));
    w_ProcessoCirurgico = marca(Titulo, 0, 136, QStringLiteral("Processo de Internação da Cirúrgico"));
    w_ProcessoAberta = marca(Titulo, 0, 152, QStringLiteral("Processo de Internação da Aberta"));
    rotulo(Titulo, 0, 172, 140, QStringLiteral("Motivo Alta da Parcela:"));
    motivoalta = rotulo(Titulo, 140, 172, 200, QString());
    rotulo(Titulo, 0, 188, 70, QStringLiteral("Pendência:"));
    QRLabel25 = rotulo(Titulo, 70, 188, w - 70, QString());
    rotulo(Titulo, 0, 208, 90, QStringLiteral("Observação:"));
    w_ObsNao = marca(Titulo, 90, 208, QStringLiteral("Não"));
    w_ObsSim = marca(Titulo, 170, 208, QStringLiteral("Sim, Qual:"));
    w_Observacao = rotulo(Titulo, 0, 226, w, QString());
    w_Observacao->wordWrap = true;
    w_Observacao->autoStretch = true;
    w_Usuario = rotulo(Titulo, 0, 380, w, QString(), 7);
}

TCapaProntuarioUnimed::~TCapaProntuarioUnimed()
{
    // The query is created here with new and held by a plain pointer, so it is released by hand.
    delete Paciente;
}

void TCapaProntuarioUnimed::Abre(int cps, int tratamento)
{
    // The query may still be open from the previous cover; closing it first makes the new
    // parameter values take effect at the open.
    Paciente->close();
    Paciente->param(QStringLiteral("CPS")).setValue(cps);
    Paciente->param(QStringLiteral("TRATAMENTO")).setValue(tratamento);
    Paciente->open();
}

void TCapaProntuarioUnimed::Prepara()
{
    render();
}

void TCapaProntuarioUnimed::QuickRepBeforePrint()
{
    db::DataSet& q = *Paciente;
    // Only the crosses need clearing, because the branches below set some of them and leave the
    // others alone. The remaining labels are overwritten at each print.
    for (report::Label* l : {w_Apto, w_Enf, w_Uti, w_ProcessoUti, w_ProcessoCirurgico, w_ProcessoAberta, w_ObsSim, w_ObsNao})
        l->caption.clear();
    // The accommodation comes from the period's TIPOGUIA: "2" crosses APTO, "1" ENF and "+" UTI.
    // Another value, or none, leaves the three boxes blank.
    const QString guia = texto(q, "TIPOGUIATRAT");
    if (guia == QLatin1String("2"))
        w_Apto->caption = QStringLiteral("X");
    else if (guia == QLatin1String("1"))
        w_Enf->caption = QStringLiteral("X");
    else if (guia == QLatin1String("+"))
        w_Uti->caption = QStringLiteral("X");
    // Here one box is always crossed: "2", "3" and "4" go to the UTI process, "5" to the surgical
    // one, and anything else, an empty value included, to the open one.
    const QString processo = texto(q, "TIPOTRATAMENTO");
    if (processo == QLatin1String("2") || processo == QLatin1String("3") || processo == QLatin1String("4"))
        w_ProcessoUti->caption = QStringLiteral("X");
    else if (processo == QLatin1String("5"))
        w_ProcessoCirurgico->caption = QStringLiteral("X");
    else
        w_ProcessoAberta->caption = QStringLiteral("X");
    static const QStringList motivos = {QStringLiteral("Alta"),      QStringLiteral("Obito"),
                                        QStringLiteral("Transferência Ext."), QStringLiteral("Suspensas"),
                                        QStringLiteral("A pedido"),  QStringLiteral("Alta administrativa")};
    // The codes count from 1 and the list from 0, so "3" takes motivos.at(2), "Transferência
    // Ext.". Empty or non-numeric text converts to 0 and prints "-", as does a code above 6; a new
    // reason needs both a list entry and a higher limit.
    const int motivo = texto(q, "MOTIVOALTA").toInt();
    motivoalta->caption = motivo >= 1 && motivo <= 6 ? motivos.at(motivo - 1) : QStringLiteral("-");
    // Each pending area brings its own spaces, so the words stay apart without a separator: MEDICA
    // and ADM at "S" give " Medica  Administrativa ". With none pending the line is blank.
    QString pendencias;
    if (texto(q, "MEDICA") == QLatin1String("S"))
        pendencias += QStringLiteral(" Medica ");
    if (texto(q, "ENFERMAGEM") == QLatin1String("S"))
        pendencias += QStringLiteral(" Enfermagem ");
    if (texto(q, "ADM") == QLatin1String("S"))
        pendencias += QStringLiteral(" Administrativa ");
    QRLabel25->caption = pendencias;
    // The observation is read from the shared Inter2 row, not from the query. Its text alone
    // decides the cross: empty marks "Não", anything else marks "Sim, Qual:".
    const QString observacao = textoPuro(*Dados->Inter2, "OBSERVACAO");
    w_Observacao->caption = observacao;
    w_Observacao->enabled = !observacao.isEmpty();
    (observacao.isEmpty() ? w_ObsNao : w_ObsSim)->caption = QStringLiteral("X");
    w_Nome->caption = texto(q, "A_NOME");
    w_Convenio->caption = texto(q, "A_NOME1");
    w_Prontuario->caption = texto(q, "CODIGOPAC");
    w_Cps->caption = texto(q, "CODIGOCPS");
    // Entry and exit are the dates of the treatment period in INTER2, not the attendance's
    // DATASAIDA, which the query also selects.
    w_Entrada->caption = data(q, "A_DATA");
    w_Saida->caption = data(q, "A_DATAFIM");
    w_Parcela->caption = texto(*Dados->Inter2, "PARCELA");
    w_Usuario->caption = texto(*Dados->Vendedor, "A_NOME");
}
