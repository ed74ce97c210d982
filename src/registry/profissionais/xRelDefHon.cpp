/*
 * Prints the fee setup of professionals as a landscape A4 master-detail report: a block of
 * configuration for the professional and, below it, a table of his fee rules. Medicos drives the
 * report, and Regras follows its current row through the data source xMedicos. The constructor
 * lays everything out once; Prepara chooses between all active professionals and a single one by
 * rewriting one line of the SQL, opens both datasets and renders.
 */
#include "registry/profissionais/xRelDefHon.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "registry/profissionais/xCabecalhoImpressos.h"

// The data source is built from Medicos.get(), so Medicos must stay declared before xMedicos in
// the class: members are initialised in declaration order, not in the order written here.
TRelDefHon::TRelDefHon()
    : Medicos(std::make_unique<db::DataSet>(Dados->conexoes().Fatura, Dados->conexoes().TransFatura)),
      xMedicos(std::make_unique<db::DataSource>(Medicos.get())),
      Regras(std::make_unique<db::DataSet>(Dados->conexoes().Fatura, Dados->conexoes().TransFatura))
{
    using report::px;
    Medicos->setObjectName(QStringLiteral("Medicos"));
    // Prepara replaces the line at index 2, the WHERE, counting from 0. Keep the condition alone
    // on that line when changing this text, or the replacement will destroy another part of the
    // select.
    Medicos->sql().setLines({QStringLiteral("SELECT MEDICOS.*, GRUPOMED.A_NOMEGRUPO FROM MEDICOS"),
                             QStringLiteral("LEFT JOIN GRUPOMED ON (GRUPOMED.A_GRUPOM = MEDICOS.A_GRUPOM)"),
                             QStringLiteral("WHERE MEDICOS.ATIVO = 'S'"), QStringLiteral("ORDER BY MEDICOS.A_NOME")});
    Regras->setObjectName(QStringLiteral("Regras"));
    // The left join keeps rules whose CONVENIO matches no row; they print with an empty plan name.
    Regras->sql().setLines({QStringLiteral("SELECT DEFPROF.*, CONVENIO.A_NOME AS NOMECONVENIO FROM DEFPROF"),
                            QStringLiteral("LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = DEFPROF.CONVENIO)"),
                            QStringLiteral("WHERE DEFPROF.A_MEDICOS = :A_MEDICOS"),
                            QStringLiteral("ORDER BY DEFPROF.A_CODAMB1, DEFPROF.INDICE")});
    // The parameter :A_MEDICOS takes its value from the column of the same name in the current row
    // of Medicos, which is why the rules change as the report moves from one professional to the
    // next.
    Regras->setMasterSource(xMedicos.get());

    Relatorio.title = QStringLiteral("Definição de Honorário");
    Relatorio.page.setPaper(report::Paper::A4);
    Relatorio.page.orientation = report::Orientation::Landscape;
    Relatorio.printIfEmpty = false;
    Relatorio.setDataSet(Medicos.get());
    const qreal largura = Relatorio.page.contentWidth();
    CabecalhoImpressoProfissional(Relatorio, QStringLiteral("Definição de Honorário"));

    report::Band* m = Relatorio.addBand(report::BandType::Detail, px(52));
    m->name = QStringLiteral("DetailMedico");
    const auto rotulo = [m](qreal x, qreal y, qreal w, const char* texto) {
        m->addLabel(QRectF(px(x), px(y), px(w), px(14)), QString::fromUtf8(texto))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);
    };
    // Names the control after its column. The rule columns further down get the prefix "Regra",
    // since a column such as CO exists in both datasets.
    const auto dado = [this, m](qreal x, qreal y, qreal w, const char* campo) {
        m->add<report::DataText>(QRectF(px(x), px(y), px(w), px(14)), Medicos.get(), QString::fromLatin1(campo))->name =
            QString::fromLatin1(campo);
    };
    dado(0, 2, 50, "A_MEDICOS");
    rotulo(55, 2, 45, "Médico");
    dado(100, 2, 400, "A_NOME");
    rotulo(0, 18, 90, "Configurações");
    dado(95, 18, 160, "A_NOMEGRUPO");
    const struct {
        const char* rotulo;
        const char* campo;
    } config[] = {{"Recebe Honorário:", "HONORARIO"},    {"Desconta Part. AMB:", "PARTICULAR"},
                  {"Desconta Part. EMG:", "PARTICULAR1"}, {"Desconta Part. INT:", "PARTICULAR2"},
                  {"Somente Honorário:", "SOMENTEHONORARIO"}, {"Custo Operacional:", "CO"},
                  {"Filme RX/TM:", "FILMEPERC"},           {"Filme US:", "FILMEPERCUS"},
                  {"Recebe MatMed:", "MATMED"}};
    // A pair takes 122 units: 100 for the label, 20 for the value and 2 of gap. The nine pairs
    // need 9 x 122 = 1098; when the next pair would pass the right margin the loop stops and the
    // remaining ones are not printed. Dividing by px(1) brings the page width back to the units of
    // x.
    qreal x = 0;
    for (const auto& c : config) {
        rotulo(x, 34, 100, c.rotulo);
        dado(x + 100, 34, 20, c.campo);
        x += 122;
        if (x + 122 > largura / px(1))
            break;
    }
    // Goes where the loop left x, 2 units after the value of the last printed pair.
    dado(x, 34, 40, "MATMEDPERC");

    report::SubDetailBand* r = Relatorio.addSubDetail(px(15));
    r->name = QStringLiteral("SubDetailRegras");
    r->setDataSet(Regras.get());
    // A professional without rules gets neither the table nor its titles, just his own block.
    r->printIfEmpty = false;
    report::Band* titulos = r->addHeader(px(16));
    const struct {
        const char* titulo;
        const char* campo;
        qreal x, w;
    } colunas[] = {{"Inicial", "A_CODAMB1", 0, 60},          {"Final", "A_CODAMB2", 62, 60},
                   {"% (Hon.)", "PERCENTUAL", 124, 50},      {"% (Hon. Esp)", "PERCENTUAL1", 176, 60},
                   {"Valor Fixo", "VALORFIXO", 238, 60},     {"Convênio", "CONVENIO", 300, 40},
                   {"", "NOMECONVENIO", 342, 150},           {"Filme", "FILME", 494, 40},
                   {"CO", "CO", 536, 25},                    {"Parceiro", "PARCEIRO", 563, 50},
                   {"Filme", "FILMEPARCEIRO", 615, 40},      {"%", "PARCEIROPERC", 657, 40},
                   {"Vencimento", "VENCIMENTO", 699, 80}};
    for (const auto& c : colunas) {
        // The plan's name has an empty title and gets no label: it stands beside the plan's code,
        // under the single title "Convênio".
        if (*c.titulo)
            titulos->addLabel(QRectF(px(c.x), px(1), px(c.w), px(14)), QString::fromUtf8(c.titulo))->font =
                report::font(QStringLiteral("Arial"), 8, report::Bold);
        // VENCIMENTO is the one column with a display format; the others pass an empty string as
        // theirs.
        r->add<report::DataText>(QRectF(px(c.x), 0, px(c.w), px(14)), Regras.get(), QString::fromLatin1(c.campo),
                                 QLatin1String(c.campo) == QLatin1String("VENCIMENTO") ? QStringLiteral("dd/mm/yyyy")
                                                                                        : QString())
            ->name = QStringLiteral("Regra") + QString::fromLatin1(c.campo);
    }

    report::Band* rodape = RodapeImpressoProfissional(Relatorio, QStringLiteral("RelDefHon"));
    Relatorio.beforePrint = [titulos, rodape](report::Report&, bool&) {
        const QColor cor = CorRelatorioEmpresa();
        titulos->color = cor;
        rodape->color = cor;
    };
}

TRelDefHon::~TRelDefHon()
{
    Relatorio.setDataSet(nullptr);
}

// Can be called repeatedly on the same object, with either choice, because the WHERE line is
// written again on each call.
bool TRelDefHon::Prepara(bool todos, const QVariant& medico)
{
    // Both datasets are closed before the SQL changes, the dependent one first so that it does not
    // follow a master that is going away.
    Regras->close();
    Medicos->close();
    Medicos->sql().setLine(2, todos ? QStringLiteral("WHERE MEDICOS.ATIVO = 'S'")
                                    : QStringLiteral("WHERE MEDICOS.A_MEDICOS = :A_MEDICOS"));
    // The parameter exists only in the text for a single professional, so it is set after that
    // line is in place. A null code is searched as 0 instead of being bound as null.
    if (!todos)
        Medicos->param(QStringLiteral("A_MEDICOS")).setValue(medico.isNull() ? QVariant(0) : medico);
    Medicos->open();
    // Nothing is rendered when no professional was found, and the rules are not even read.
    if (Medicos->isEmpty())
        return false;
    // Opened after Medicos because its parameter comes from the master's current row.
    Regras->open();
    Relatorio.render();
    return true;
}
