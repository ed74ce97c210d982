/*
 * Lays out and prints a list of exam reports within ranges of professional, plan and date. The
 * constructor builds the bands once, and their beforePrint handlers fill the labels from the
 * current row of CPSLAUDO1 while the report renders. Prepara chooses between exam date and report
 * date, completes the query, sets the headings, then opens, renders and closes. The handlers read
 * porLaudo_ and ordem_, so both must be set before rendering, and the query must be sorted by the
 * date that forms the groups.
 */
#include "billing/autorizacao/xListaAtendimento.h"
#include "data/xCorEmpresa.h"

#include <QColor>

#include "billing/autorizacao/xGuiaSolicitacao.h"
#include "data/xCores.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

using guiasolicitacao::rotulo;
using report::px;

TListaAtendimento::TListaAtendimento(TDados& dados) : d(dados)
{
    title = QStringLiteral("Listagem de Atendimentos");
    page.setPaper(report::Paper::A4);
    // Divides by the size of one pixel because rotulo takes its positions and widths in pixels.
    const qreal w = page.contentWidth() / px(1);
    // Made without an owner, so the destructor deletes it. Its select ends in two empty lines,
    // indexes 3 and 4, which Prepara fills with the date condition and the order. The inner joins
    // drop a report whose patient or professional is not registered, while a plan missing from
    // CONVENIO still prints, with a blank name.
    CPSLAUDO1 = new db::DataSet(d.conexoes().Fatura, d.conexoes().TransFatura);
    // The plan's name is read with the row; the shared plan list is left where it stands.
    CPSLAUDO1->sql().setLines(
        {QStringLiteral("SELECT L.CODIGOCPS, L.CODIGOPAC, L.CONVENIO, L.A_DATAFAT, L.A_HORA, L.DATASAIDA, L.HORASAIDA, "
                        "L.MATRICULA, L.A_CID, L.MEDRESP, P.A_NOME, M.A_NOME AS MEDICO, C.A_NOME AS NOMECONVENIO"),
         QStringLiteral("FROM CPSLAUDO1 L JOIN PACIENTE P ON P.CODIGOPAC = L.CODIGOPAC "
                        "JOIN MEDICOS M ON M.A_MEDICOS = L.MEDRESP LEFT JOIN CONVENIO C ON C.CONVENIO = L.CONVENIO"),
         QStringLiteral("WHERE L.MEDRESP BETWEEN :MEDICO1 AND :MEDICO2 AND L.CONVENIO BETWEEN :CONVENIO1 AND :CONVENIO2"),
         QString(), QString()});
    setDataSet(CPSLAUDO1);

    report::Band* topo = addBand(report::BandType::Title, px(80));
    w_Empresa = rotulo(topo, 0, 0, w, QString(), 10, report::Bold);
    w_Titulo = rotulo(topo, 0, 24, w, title, 12, report::Bold);
    w_Datas = rotulo(topo, 0, 46, w / 2, QString());
    w_Medicos = rotulo(topo, w / 2, 46, w / 2, QString());
    Colunas = addBand(report::BandType::ColumnHeader, px(18));
    // Left edges of the eight columns, shared by titles and cells so they line up. Each column
    // ends where the next begins and the last runs to the page width: "Hora" starts at 40 and is
    // 90 - 40 = 50 wide.
    const qreal x[] = {0, 40, 90, 160, 210, 260, 420, 560};
    const char* const titulos[] = {"Ordem", "Hora", "Data Laudo", "Horário", "C.P.S.", "Nome do Paciente",
                                   "Profissional", "Convênio"};
    for (int i = 0; i < 8; ++i) {
        report::Label* l = rotulo(Colunas, x[i], 2, (i < 7 ? x[i + 1] : w) - x[i], QString::fromUtf8(titulos[i]), 8,
                                  report::Bold);
        // This title names whichever date is not the grouping one, so it is kept for Prepara to
        // change.
        if (i == 2)
            w_TituloData = l;
    }
    // The group key is the date without its time, so reports of 08:10 and 15:30 on one day share a
    // heading. It relies on the rows arriving sorted by this same column; otherwise a day could be
    // headed more than once.
    report::GroupBand* grupo = addGroup(px(18), [this] {
        return CPSLAUDO1->field(porLaudo_ ? QStringLiteral("DATASAIDA") : QStringLiteral("A_DATAFAT")).asDate();
    });
    w_Grupo = rotulo(grupo, 0, 2, w, QString(), 9, report::Bold);
    grupo->beforePrint = [this](report::Band&, bool&) {
        w_Grupo->caption = (porLaudo_ ? QStringLiteral("Data do Laudo: ") : QStringLiteral("Data do Exame: ")) +
                           guiasolicitacao::data(CPSLAUDO1->field(porLaudo_ ? QStringLiteral("DATASAIDA")
                                                                             : QStringLiteral("A_DATAFAT")));
    };
    report::Band* det = addBand(report::BandType::Detail, px(16));
    QList<report::Label*> celulas;
    for (int i = 0; i < 8; ++i)
        celulas << rotulo(det, x[i], 1, (i < 7 ? x[i + 1] : w) - x[i], QString());
    det->beforePrint = [this, celulas](report::Band&, bool&) {
        db::DataSet& l = *CPSLAUDO1;
        // A null time gives a blank cell.
        const auto hora = [&l](const char* c) {
            return l.field(QString::fromLatin1(c)).isNull()
                       ? QString()
                       : l.field(QString::fromLatin1(c)).asDateTime().time().toString(QStringLiteral("hh:mm"));
        };
        // The count runs on through the groups and restarts when Prepara sets it to zero.
        celulas[0]->caption = QString::number(++ordem_);
        // The two date and time pairs trade places with the mode. By report date, this cell shows
        // HORASAIDA and the next two show the exam's A_DATAFAT and A_HORA; by exam date, it shows
        // A_HORA and the next two show DATASAIDA and HORASAIDA.
        celulas[1]->caption = hora(porLaudo_ ? "HORASAIDA" : "A_HORA");
        celulas[2]->caption =
            guiasolicitacao::data(l.field(porLaudo_ ? QStringLiteral("A_DATAFAT") : QStringLiteral("DATASAIDA")));
        celulas[3]->caption = hora(porLaudo_ ? "A_HORA" : "HORASAIDA");
        celulas[4]->caption = l.field(QStringLiteral("CODIGOCPS")).asString();
        celulas[5]->caption = l.field(QStringLiteral("A_NOME")).asString().trimmed();
        celulas[6]->caption = l.field(QStringLiteral("MEDICO")).asString().trimmed();
        celulas[7]->caption = l.field(QStringLiteral("NOMECONVENIO")).asString().trimmed();
    };
    Rodape = addBand(report::BandType::PageFooter, px(16));
    report::Label* pagina = rotulo(Rodape, 0, 2, w, QString(), 7);
    // Built for each footer as it prints, since the page number is known only then.
    Rodape->beforePrint = [this, pagina](report::Band&, bool&) {
        pagina->caption = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")) +
                          QStringLiteral("   Página: %1").arg(pageNumber());
    };
}

TListaAtendimento::~TListaAtendimento() { delete CPSLAUDO1; }

void TListaAtendimento::Prepara(int medico1, int medico2, int convenio1, int convenio2, const QDate& data1,
                                const QDate& data2, bool porLaudo)
{
    // Set ahead of the rendering because the group key and the band handlers choose their columns
    // by it.
    porLaudo_ = porLaudo;
    ordem_ = 0;
    CPSLAUDO1->close();
    QStringList linhas = CPSLAUDO1->sql().lines();
    linhas[3] = porLaudo ? QStringLiteral("AND L.DATASAIDA BETWEEN :DATA1 AND :DATA2")
                         : QStringLiteral("AND L.A_DATAFAT BETWEEN :DATA1 AND :DATA2");
    // The first sort column must stay the one the group reads; the time then orders the rows
    // within the day.
    linhas[4] = porLaudo ? QStringLiteral("ORDER BY L.DATASAIDA, L.HORASAIDA") : QStringLiteral("ORDER BY L.A_DATAFAT, L.A_HORA");
    CPSLAUDO1->sql().setLines(linhas);
    // The parameters are set after the new text is in place, since DATA1 and DATA2 exist only in
    // the line just written.
    CPSLAUDO1->param(QStringLiteral("MEDICO1")).setValue(medico1);
    CPSLAUDO1->param(QStringLiteral("MEDICO2")).setValue(medico2);
    CPSLAUDO1->param(QStringLiteral("CONVENIO1")).setValue(convenio1);
    CPSLAUDO1->param(QStringLiteral("CONVENIO2")).setValue(convenio2);
    // Whole days: a report at any time of the last day is in.
    CPSLAUDO1->param(QStringLiteral("DATA1")).setValue(QDateTime(data1, QTime(0, 0)));
    CPSLAUDO1->param(QStringLiteral("DATA2")).setValue(QDateTime(data2, QTime(23, 59, 59)));
    w_TituloData->caption = porLaudo ? QStringLiteral("Data do Exame") : QStringLiteral("Data Laudo");
    w_Datas->caption = QStringLiteral("Data: de ") + data1.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" até ") +
                       data2.toString(QStringLiteral("dd/MM/yyyy"));
    w_Medicos->caption = QStringLiteral("Profissional: de %1 até %2").arg(medico1).arg(medico2);
    db::DataSet* e = d.Empresas;
    // The list can print without a current company; the heading is then blank.
    const bool comEmpresa = e && e->active() && !e->isEmpty();
    w_Empresa->caption = comEmpresa ? e->field(QStringLiteral("RAZAOSOCIAL")).asString().trimmed() : QString();
    // The company's report colour on the column titles and the footer.
    const QColor cor = LeCorDaEmpresa(e, "CORRELATORIO").ou();
    Colunas->color = cor;
    Rodape->color = cor;
    // Opened after the texts and parameters are set, because the bands read the rows during
    // render.
    CPSLAUDO1->open();
    render();
    CPSLAUDO1->close();
}
