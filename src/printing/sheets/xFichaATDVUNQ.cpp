/*
 * Lays out a one-page attendance sheet in the constructor and writes one attendance's values into
 * it in Preenche. The patient fields sit in a table addressed by key, except for two lines whose
 * captions depend on installation settings and are therefore kept as separate labels. Below them
 * the body is a column of blocks chained through y, whose last value becomes the band's height.
 * Preenche assigns each of its captions and flags whatever the settings say, so nothing it writes
 * is left over from an earlier fill.
 */
#include "printing/sheets/xFichaATDVUNQ.h"

#include "printing/sheets/xGradeFicha.h"
#include "printing/sheets/xValoresFichaPosto.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

TFichaATDVUNQ::TFichaATDVUNQ()
{
    using report::px;
    title = QStringLiteral("Ficha de Atendimento");
    const qreal w = PaginaA4Ficha();
    cabecalho = CriaCabecalhoFicha(*this, title, false);
    report::Band* corpo = addBand(report::BandType::Detail, px(700));
    corpo->name = QStringLiteral("Corpo");
    CaixaFicha(corpo, 0, 0, w, 120, QStringLiteral(" Paciente "));
    const qreal m = w / 2 + 10;
    const CamposFicha::Linha linhas[] = {
        {6, 14, 35, 300, "Nome:", "NOME"},           {m + 100, 14, 55, 80, "Prontuário:", "CODIGOPAC"},
        {6, 28, 30, 70, "Nasc:", "NASC"},            {120, 28, 35, 120, "Idade:", "IDADE"},
        {m, 28, 30, 80, "Sexo:", "SEXO"},            {m, 42, 30, 150, "CNS:", "CNS"},
        {6, 56, 52, 640, "Endereço:", "ENDERECO"},   {6, 70, 50, 100, "Telefone:", "TELEFONE"},
        {170, 70, 40, 100, "Celular:", "CELULAR"},   {m, 70, 70, 150, "Especialidade:", "ESPECIALIDADE"},
        {6, 84, 65, 250, "Prestador..:", "PRESTADOR"},
    };
    campos.campos(corpo, linhas, "NOME");
    // Kept out of the table because Preenche changes the caption. The value field therefore has an
    // empty caption of width 0 and starts at 71, where this label ends (6 plus 65).
    legendaResponsavel = TextoFicha(corpo, 6, 42, 65, QStringLiteral("Responsável:"));
    legendaResponsavel->name = QStringLiteral("LegendaResponsavel");
    campos.campo(corpo, 71, 42, 0, 260, QString(), QStringLiteral("RESPONSAVEL"));
    legendaQueixa = TextoFicha(corpo, 6, 98, 110, QStringLiteral("Queixa do Paciente:"), 8, report::Bold);
    legendaQueixa->name = QStringLiteral("LegendaQueixa");
    queixa = TextoFicha(corpo, 116, 98, 500, QString());
    queixa->name = QStringLiteral("Queixa");
    queixa->wordWrap = true;

    qreal y = 126;
    TextoFicha(corpo, 0, y, 200, QStringLiteral("Solicitação de Exames"), 9, report::Bold);
    y += 16;
    GradeFicha g;
    const QStringList exames = {
        QStringLiteral("K"),          QStringLiteral("Hemograma"), QStringLiteral("NA"),        QStringLiteral("DHL"),
        QStringLiteral("CPK"),        QStringLiteral("CK-MB"),     QStringLiteral("Transaminase"), QStringLiteral("Bilirubina"),
        QStringLiteral("ECG"),        QStringLiteral("Amilase"),   QStringLiteral("RX do Tórax"), QStringLiteral("RX Abd"),
        QStringLiteral("USG Abd"),    QStringLiteral("Uréia"),     QStringLiteral("Cr"),        QStringLiteral("Glicemia"),
        QStringLiteral("TP"),         QStringLiteral("Sumário"),   QStringLiteral("Teste Rápido HIV"), QStringLiteral("Outros")};
    // Five columns, and the 20 exams fill four whole rows: the last one, i = 19, is in the fifth
    // column and already moves y below the grid. That is why only a gap of 6 is added afterwards.
    // With a number not divisible by five, the open last row would have to be stepped over as
    // well.
    for (int i = 0; i < exames.size(); ++i) {
        g.opcao(corpo, (i % 5) * (w / 5), y, w / 5, exames.at(i));
        if (i % 5 == 4)
            y += 15;
    }
    y = AreaManuscritaFicha(corpo, y + 6, w, QStringLiteral("Anamnese do Médico"), 8);
    y = AreaManuscritaFicha(corpo, y, w, QStringLiteral("Conduta Médica"), 6);
    y = AreaManuscritaFicha(corpo, y, w, QStringLiteral("Suspeita Diagnóstica"), 2);
    corpo->height = px(y);
    rodape = CriaRodapeFicha(*this, QStringLiteral("Mod. Posto de Saúde 3"));
}

void TFichaATDVUNQ::Preenche(const DadosFicha& d)
{
    PreencheCabecalhoFicha(cabecalho, d, true);
    campos.preenchePaciente(d);
    campos.poe(QStringLiteral("IDADE"), IdadeFichaPosto(d));
    campos.poe(QStringLiteral("CNS"), d.pac("MATRICULA"));
    campos.poe(QStringLiteral("ENDERECO"), EnderecoFichaPosto(d, false));
    campos.poe(QStringLiteral("ESPECIALIDADE"), NomeEspecialidadeFicha(d.cps("ESPECIALIDADE")));
    campos.poe(QStringLiteral("PRESTADOR"), LeProfissionalFicha(d.atendimento.value(QStringLiteral("MEDRESP"))).nome);
    // One setting changes both lines: the mother replaces the holder, and the complaint's caption
    // becomes the observation's.
    const bool perso = SimFicha("Persofichaatdbruq1");
    legendaResponsavel->caption = perso ? QStringLiteral("Mãe: ") : QStringLiteral("Responsável:");
    campos.poe(QStringLiteral("RESPONSAVEL"), perso ? d.pac("MAE") : d.pac("SEGURADO"));
    legendaQueixa->caption = perso ? QStringLiteral("Observação: ") : QStringLiteral("Queixa do Paciente:");
    // The text is chosen by its own setting, independent of the caption above. With only the first
    // setting on, the sheet shows "Observação: " followed by the patient's OBSERVACAO. OBSCPS goes
    // through textoCps because a label needs plain text, not rich text.
    queixa->caption = SimFicha("ObsAtendSUS") ? d.textoCps("OBSCPS") : d.pac("OBSERVACAO");
    const bool semEndereco = SimFicha("fatendEndTel");
    // Captions and values are switched together, and back on when the setting is off. The three
    // keys must exist in the constructor's table, since the lookups are used without a check.
    for (const char* c : {"ENDERECO", "CELULAR", "TELEFONE"}) {
        campos.valores.value(QString::fromLatin1(c))->enabled = !semEndereco;
        campos.legendas.value(QString::fromLatin1(c))->enabled = !semEndereco;
    }
    rodape.atendente->caption = AtendenteAtualFicha();
}
