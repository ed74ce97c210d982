/*
 * Lays out the surgery and materials request form once, in the constructor, and reuses that layout
 * for every request. One dataset holds the request row and the other the patient with the
 * insurer's name, and the texts on the page are bound straight to them. Prepara reopens both on
 * new keys and Mostra outputs the form and closes them again, so the two calls go in pairs, in
 * that order.
 */
#include "inpatient/surgery/xFicha_SolOpme.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "registry/profissionais/xCabecalhoImpressos.h"

Tficha_OPME::Tficha_OPME()
{
    using report::px;
    // Without the main data module both pointers stay null; the datasets and the layout are still
    // built, but on no connection.
    db::Database* banco = Dados ? Dados->conexoes().Fatura : nullptr;
    db::Transaction* tr = Dados ? Dados->conexoes().TransFatura : nullptr;
    // Relatorio's texts hold plain pointers to both datasets. The class declares the datasets
    // before the report, so they are destroyed after it; keep that order.
    opme = std::make_unique<db::DataSet>(banco, tr);
    opme->sql().setLines({QStringLiteral("SELECT * FROM OPME"), QStringLiteral("WHERE INDICE = :INDICE")});
    paciente = std::make_unique<db::DataSet>(banco, tr);
    // With the inner join, a patient whose CONVENIO has no row in that table gives no record at
    // all, not merely an empty CONV.
    paciente->sql().setLines({QStringLiteral("SELECT PACIENTE.A_NOME, PACIENTE.MATRICULA, PACIENTE.TELEFONE, "
                                             "CONVENIO.A_NOME AS CONV FROM PACIENTE"),
                              QStringLiteral("INNER JOIN CONVENIO ON (CONVENIO.CONVENIO = PACIENTE.CONVENIO)"),
                              QStringLiteral("WHERE PACIENTE.CODIGOPAC = :CODIGOPAC")});
    db::DataSet* o = opme.get();
    db::DataSet* p = paciente.get();

    Relatorio.title = QStringLiteral("SOLICITAÇÃO PARA CIRURGIAS E OPMES");
    Relatorio.page.setPaper(report::Paper::A4);
    Relatorio.page.orientation = report::Orientation::Portrait;
    report::Band* cabecalho = CabecalhoImpressoProfissional(Relatorio, QStringLiteral("SOLICITAÇÃO PARA CIRURGIAS E OPMES"));
    cabecalho->add<report::DataText>(QRectF(Relatorio.page.contentWidth() - px(80), 0, px(80), px(16)), o,
                                     QStringLiteral("INDICE"));

    // The whole form is one Title band and the report gets no dataset of its own: there is no
    // detail to loop over, and each text reads the record its dataset stands on.
    report::Band* t = Relatorio.addBand(report::BandType::Title, px(700));
    qreal y = 0;
    // This helper and the next capture y by reference, so they write on the current line. They
    // take x and w unconverted, while y has already been through px.
    const auto rotulo = [&](const char* texto, qreal x, qreal w = 110) {
        t->addLabel(QRectF(px(x), y, px(w), px(16)), QString::fromUtf8(texto));
    };
    const auto dado = [&](db::DataSet* ds, const char* campo, qreal x, qreal w, const QString& mascara = {}) {
        t->add<report::DataText>(QRectF(px(x), y, px(w), px(16)), ds, QString::fromLatin1(campo), mascara);
    };
    rotulo("Beneficiário:", 0);
    dado(p, "A_NOME", 112, 500);
    y += px(18);
    rotulo("Matrícula:", 0);
    dado(p, "MATRICULA", 112, 200);
    rotulo("Tel:", 360, 40);
    dado(p, "TELEFONE", 402, 150);
    y += px(18);
    rotulo("Convênio:", 0);
    dado(p, "CONV", 112, 240);
    rotulo("Data:", 360, 40);
    dado(o, "DATASINC1", 402, 150, QStringLiteral("dd/mm/yyyy"));
    y += px(18);
    rotulo("Médico:", 0);
    dado(o, "MEDICO", 112, 240);
    rotulo("Cremeb:", 360, 50);
    dado(o, "CREMEB", 412, 140);
    y += px(18);
    rotulo("Especialidade:", 0);
    dado(o, "ESPECIALIDADE", 112, 400);
    y += px(24);
    const char* const caracteres[] = {"Eletiva - Data prevista do procedimento:", "Emergência (Risco Iminente de Vida)",
                                      "Urgência"};
    for (int i = 0; i < 3; ++i) {
        t->addLabel(QRectF(0, y, px(14), px(14)), QStringLiteral("[  ]"));
        // The cross is laid over the brackets, 4 px in, and its pointer is kept so that
        // beforePrint can switch it for each request.
        Cruzes[std::size_t(i)] = t->addLabel(QRectF(px(4), y, px(10), px(14)), QStringLiteral("x"));
        rotulo(caracteres[i], 20, 260);
        if (i == 0)
            dado(o, "PREVISAO", 282, 100, QStringLiteral("dd/mm/yyyy"));
        y += px(18);
    }
    y += px(6);
    rotulo("Código", 0, 80);
    rotulo("QTD", 82, 40);
    rotulo("Descrição do Procedimento", 124, 400);
    y += px(18);
    // The eight lines are numbered columns of the single OPME row (CODIGOPROC1 to CODIGOPROC8 and
    // so on), not eight records.
    for (int i = 1; i <= 8; ++i) {
        const QString k = QString::number(i);
        t->add<report::DataText>(QRectF(0, y, px(80), px(16)), o, QStringLiteral("CODIGOPROC") + k);
        t->add<report::DataText>(QRectF(px(82), y, px(40), px(16)), o, QStringLiteral("QTDPROC") + k);
        t->add<report::DataText>(QRectF(px(124), y, px(500), px(16)), o, QStringLiteral("PROCDESCR") + k);
        y += px(18);
    }
    y += px(6);
    rotulo("Relatório Médico", 0, 200);
    y += px(18);
    t->add<report::DataText>(QRectF(0, y, Relatorio.page.contentWidth(), px(64)), o, QStringLiteral("RELATORIO"))->wordWrap =
        true;
    y += px(68);
    rotulo("CID:", 0, 40);
    dado(o, "CID", 42, 80);
    y += px(24);
    rotulo("QTD", 0, 40);
    rotulo("Descrição do Material", 42, 400);
    y += px(18);
    for (int i = 1; i <= 8; ++i) {
        const QString k = QString::number(i);
        t->add<report::DataText>(QRectF(0, y, px(40), px(16)), o, QStringLiteral("QTDMAT") + k);
        t->add<report::DataText>(QRectF(px(42), y, px(580), px(16)), o, QStringLiteral("DESCRMAT") + k);
        y += px(18);
    }
    y += px(6);
    rotulo("Sugestões de Marca:", 0, 130);
    t->add<report::DataText>(QRectF(px(132), y, Relatorio.page.contentWidth() - px(132), px(48)), o,
                             QStringLiteral("MARCA"))
        ->wordWrap = true;
    // Replaces the provisional 700. The steps above bring y to 602; the 48 of the brand text and a
    // margin of 4 make 654. Lines added above are counted by themselves as long as they advance y.
    t->height = y + px(52);
    // The choice waits until printing because the layout exists before any request is open.
    // TIPOCIRURGIA 1 to 3 enables the cross one index lower, so 2 enables only Cruzes[1], the
    // emergency. Any other value, or no open record, disables all three.
    t->beforePrint = [this, o](report::Band&, bool&) {
        const int tipo = o->active() && !o->isEmpty() ? o->field(QStringLiteral("TIPOCIRURGIA")).asInteger() : 0;
        for (int i = 0; i < 3; ++i)
            Cruzes[std::size_t(i)]->enabled = tipo == i + 1;
    };
    RodapeImpressoProfissional(Relatorio, QStringLiteral("ficha_solOpme"));
}

Tficha_OPME::~Tficha_OPME() = default;

// Each dataset is closed before its key changes, so a reused form never keeps the previous
// request's record. Keys that match nothing still leave the datasets open, but empty.
void Tficha_OPME::Prepara(int indice, int codigopac)
{
    opme->close();
    opme->param(QStringLiteral("INDICE")).setValue(indice);
    opme->open();
    paciente->close();
    paciente->param(QStringLiteral("CODIGOPAC")).setValue(codigopac);
    paciente->open();
}

void Tficha_OPME::Mostra(bool direto)
{
    if (direto)
        Relatorio.print();
    else
        Relatorio.preview();
    // Closing comes last because the bound texts read the datasets while the form is output.
    // Another Mostra needs a new Prepara first.
    opme->close();
    paciente->close();
}
