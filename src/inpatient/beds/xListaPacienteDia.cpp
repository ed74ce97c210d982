/*
 * Prints the landscape list of inpatient rows of a period with a summary under it. The constructor
 * sets up the SQL, the bands and the callbacks; Prepara then binds the dates and the plan range,
 * opens the datasets and renders. While the report runs, each detail row passes through
 * contaLinha, which fills the row's labels and adds to totais, and the summary band turns totais
 * into text. Counting and printing are separate: a row hidden by PacienteDia or resumo is still
 * counted. Query drives the rows, while the totals by clinic, plan and ward come from grouped
 * queries of their own.
 */
#include "inpatient/beds/xListaPacienteDia.h"

#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Units.h"
#include "registry/profissionais/xCabecalhoImpressos.h"

namespace {
namespace WS_UNIDADE {

std::unique_ptr<db::DataSet> consulta(const QStringList& linhas)
{
    auto ds = std::make_unique<db::DataSet>(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    ds->sql().setLines(linhas);
    return ds;
}

// Only an F counts as female; with a blank or another code contaLinha counts the row as male.
bool feminino(const QString& sexo)
{
    return sexo.trimmed() == QLatin1String("F");
}

QString texto(db::DataSet& ds, const char* campo)
{
    return ds.field(QString::fromLatin1(campo)).asString();
}

}  // namespace WS_UNIDADE
}  // namespace

// The code is trimmed and compared as text, so "6 " still gives "Clínico". A code added here is
// named both in the rows and in the totals by clinic, but contaLinha compares the codes by itself
// and has to be extended separately.
QString TListaPacienteDia::NomeTipoAtend(const QString& codigo)
{
    const QString c = codigo.trimmed();
    if (c == QLatin1String("0"))
        return QStringLiteral("Nenhum");
    if (c == QLatin1String("5"))
        return QStringLiteral("NeoNatal");
    if (c == QLatin1String("6"))
        return QStringLiteral("Clínico");
    if (c == QLatin1String("7"))
        return QStringLiteral("Cirúrgico");
    if (c == QLatin1String("8"))
        return QStringLiteral("Obstétrico");
    if (c == QLatin1String("9"))
        return QStringLiteral("Pediátrico");
    return {};
}

// With the separator ": " a line has 50 + 2 + 10 = 62 characters whatever the name, so the counts
// stand in one column. A name of 60 characters loses its last 10. The count is not cut, as
// rightJustified only pads here, and a positive int has at most 10 digits.
QString TListaPacienteDia::LinhaTotal(const QString& nome, const QString& separador, int quantidade)
{
    return nome.left(50).leftJustified(50, QLatin1Char(' ')) + separador
           + QString::number(quantidade).rightJustified(10, QLatin1Char(' '));
}

// Builds the queries and the layout once and opens no dataset, so one object can be prepared and
// rendered again for other dates.
TListaPacienteDia::TListaPacienteDia()
{
    using report::px;
    using WS_UNIDADE::consulta;
    // The line at index 1 is a placeholder that Prepara overwrites with the plan range. A line
    // inserted before it would make that call replace the wrong one.
    Query = consulta({QStringLiteral("SELECT * FROM PACIENTEDIA(:DATA1, :DATA2)"), QStringLiteral("WHERE (1=1)"),
                      QStringLiteral("ORDER BY DATAENTRADA ASC, TIPO ASC, CONVENIO ASC")});
    Query->addField(QStringLiteral("DATATIPO"), db::FieldType::String, 40, db::FieldKind::Calculated);
    Query->addField(QStringLiteral("NOMETIPOATEND"), db::FieldType::String, 20, db::FieldKind::Calculated);
    Query->onCalcFields = [](db::DataSet& d) {
        const QString dia = d.field(QStringLiteral("DATA")).asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        // The longest kind handled here, "Admitidos Anteriormente", gives 10 + 1 + 23 = 34
        // characters, so the cut at 40, the declared size of the field, leaves it whole.
        d.field(QStringLiteral("DATATIPO")).setValue((dia + QLatin1Char(' ') + d.field(QStringLiteral("TIPO")).asString()).left(40));
        d.field(QStringLiteral("NOMETIPOATEND")).setValue(NomeTipoAtend(d.field(QStringLiteral("TIPOATEND")).asString()));
    };
    // The two kinds of row selected here and in Clinica are the ones contaLinha adds to the clinic
    // counters, so a change to one of these sets belongs in the others too.
    Estatistica = consulta({QStringLiteral(
        "SELECT NOMECONVENIO, CAST(COUNT(PACIENTENOME) AS INTEGER) AS QUANTIDADE FROM PACIENTEDIA(:DATA1, :DATA2) "
        "WHERE TIPO = 'Admitidos' OR TIPO = 'Admitidos Anteriormente' GROUP BY 1")});
    Clinica = consulta({QStringLiteral(
        "SELECT NOMECONVENIO AS NOMECONVENIOCLINICA, TIPOATEND AS TIPOATENDCLINICA, CAST(COUNT(TIPOATEND) AS INTEGER) "
        "AS COUNTTIPOATENDCLINICA FROM PACIENTEDIA(:DATA1, :DATA2) WHERE TIPO = 'Admitidos Anteriormente' OR "
        "TIPO = 'Admitidos' GROUP BY 1, 2 ORDER BY 2")});
    EstLeito = consulta({QStringLiteral(
        "SELECT ALA, ALAS.A_NOME AS NOME, CAST(COUNT(ALA) AS INTEGER) AS QUANTIDADE FROM PACIENTEDIA2(:DATA1, :DATA2) "
        "INNER JOIN ALAS ON (ALAS.A_ALA = PACIENTEDIA2.ALA) GROUP BY ALA, ALAS.A_NOME ORDER BY 3 DESC")});
    // The left join keeps a bed that has no ward: its ALALEITO is then null, but A_TIPO still
    // reaches the count of utiSemi.
    AlaLeito = consulta({QStringLiteral(
        "SELECT FIRST 1 ALAS.A_NOME || ' ' || LEITOS.A_NOME AS ALALEITO, LEITOS.A_TIPO FROM LEITOS "
        "LEFT JOIN ALAS ON (ALAS.A_ALA = LEITOS.A_GRUPO) WHERE LEITOS.LEITO = :LEITO")});
    MotivoAltaTiss = consulta({QStringLiteral("SELECT CODIGO, DESCRICAO FROM TISS114 ORDER BY CODIGO")});

    Relatorio.title = QStringLiteral("Pacientes Dia");
    Relatorio.page.setPaper(report::Paper::A4);
    Relatorio.page.orientation = report::Orientation::Landscape;
    Relatorio.setDataSet(Query.get());

    CabecalhoImpressoProfissional(Relatorio, QStringLiteral("Pacientes Dia"));
    report::Band* titulos = Relatorio.addBand(report::BandType::ColumnHeader, px(18));
    w_Periodo = titulos->addLabel(QRectF(0, 0, px(400), px(16)), {});
    // These positions mirror those of the detail controls below: CID stands at 510 with width 35
    // in both. Moving a column means changing both places. The titles hold accented letters, hence
    // fromUtf8 for them.
    const struct {
        const char* titulo;
        qreal x, w;
    } colunas[] = {{"Ordem", 20, 35},          {"Internação", 60, 70}, {"C.P.S.", 135, 55},
                   {"Nome do Paciente", 195, 220}, {"Tipo Internação", 420, 85}, {"CID", 510, 35},
                   {"Idade", 550, 35},          {"Sexo", 590, 30},       {"Ala / Leito", 625, 130},
                   {"Motivo da Alta", 760, 140},  {"Perm.", 905, 40}};
    for (const auto& c : colunas)
        titulos->addLabel(QRectF(px(c.x), px(1), px(c.w), px(16)), QString::fromUtf8(c.titulo))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);

    GrupoConvenio = Relatorio.addGroup(px(23), report::fieldValue(Query.get(), QStringLiteral("NOMECONVENIO")));
    GrupoConvenio->add<report::DataText>(QRectF(0, px(2), px(400), px(18)), Query.get(), QStringLiteral("NOMECONVENIO"));
    // The group key joins date and kind, so a new header starts when either changes, even within
    // one day.
    GrupoDia = Relatorio.addGroup(px(21), report::fieldValue(Query.get(), QStringLiteral("DATATIPO")));
    GrupoDia->add<report::DataText>(QRectF(px(10), px(2), px(400), px(17)), Query.get(), QStringLiteral("DATATIPO"));

    Detalhe = Relatorio.addBand(report::BandType::Detail, px(39));
    w_Simbolo = Detalhe->addLabel(QRectF(0, 0, px(16), px(16)), {});
    auto* ordem = Detalhe->addLabel(QRectF(px(20), 0, px(35), px(16)), {});
    ordem->onPrint = [this](report::TextControl&, QString& t) { t = QString::number(Relatorio.detailNumber()); };
    // A row has two lines of text: y 18 plus a height of 16 ends at 34, inside the 39 of the band.
    // What is not a plain field of Query, such as the age or the bed, goes into labels that
    // contaLinha fills.
    const struct {
        const char* campo;
        qreal x, y, w;
    } campos[] = {{"DATAENTRADA", 60, 0, 70},   {"HORAENTRADA", 60, 18, 70}, {"CODIGOCPS", 135, 0, 55},
                  {"DATAALTA", 135, 18, 55},    {"PACIENTENOME", 195, 0, 220}, {"NOMETIPOATEND", 420, 0, 85},
                  {"CID", 510, 0, 35},          {"SEXO", 590, 0, 30}};
    for (const auto& c : campos) {
        auto* t = Detalhe->add<report::DataText>(QRectF(px(c.x), px(c.y), px(c.w), px(16)), Query.get(),
                                                 QString::fromLatin1(c.campo));
        t->name = QString::fromLatin1(c.campo);
    }
    w_Idade = Detalhe->addLabel(QRectF(px(550), 0, px(35), px(16)), {});
    w_AlaLeito = Detalhe->addLabel(QRectF(px(625), 0, px(130), px(16)), {});
    w_MotivoAlta = Detalhe->addLabel(QRectF(px(760), 0, px(140), px(16)), {});
    w_Profissional = Detalhe->addLabel(QRectF(px(760), px(18), px(140), px(16)), {});
    w_Permanencia = Detalhe->addLabel(QRectF(px(905), 0, px(40), px(16)), {});
    // contaLinha comes first and without a condition, because the summary also needs the rows that
    // stay off the paper.
    Detalhe->beforePrint = [this](report::Band& b, bool& imprime) {
        contaLinha();
        const QString tipo = Query->field(QStringLiteral("TIPO")).asString();
        if (resumo)
            imprime = false;
        else if (PacienteDia)
            imprime = tipo == QLatin1String("Pacientes Dia");
        // The height is set for both outcomes, as a 0 left by a hidden row would otherwise remain
        // for the next printed one.
        b.height = imprime ? report::px(39) : 0;
    };
    // Shared by both group headers. In patient-day mode a header shows only when the current row
    // is of that kind, so no heading stands over hidden rows. Outside that mode the height set in
    // Relatorio.beforePrint holds.
    const auto cabecalhoDoTipo = [this](report::Band& b, bool& imprime) {
        if (!PacienteDia)
            return;
        imprime = !resumo && Query->field(QStringLiteral("TIPO")).asString() == QLatin1String("Pacientes Dia");
        b.height = imprime ? report::px(21) : 0;
    };
    GrupoConvenio->beforePrint = cabecalhoDoTipo;
    GrupoDia->beforePrint = cabecalhoDoTipo;

    Sumario = Relatorio.addBand(report::BandType::Summary, px(150));
    MemoResumo = Sumario->add<report::Memo>(QRectF(0, px(4), px(700), px(140)));
    MemoResumo->autoStretch = true;
    Sumario->beforePrint = [this](report::Band&, bool&) { montaResumo(); };
    BandaClinica = Sumario->addChild(px(30));
    MemoClinica = BandaClinica->add<report::Memo>(QRectF(0, 0, px(700), px(28)));
    MemoClinica->autoStretch = true;
    BandaConvenio = Sumario->addChild(px(30));
    MemoConvenio = BandaConvenio->add<report::Memo>(QRectF(0, 0, px(700), px(28)));
    MemoConvenio->autoStretch = true;
    // The ward totals have a band of their own so that a parameter can switch them off without
    // touching the other totals.
    BandaAla = Sumario->addChild(px(30));
    MemoAla = BandaAla->add<report::Memo>(QRectF(0, 0, px(700), px(28)));
    MemoAla->autoStretch = true;
    // The memos need a fixed-width font, since their columns are lined up with blanks.
    for (report::Memo* m : {MemoResumo, MemoClinica, MemoConvenio, MemoAla})
        m->font = report::font(QStringLiteral("Courier New"), 8);

    report::Band* rodape = RodapeImpressoProfissional(Relatorio, QStringLiteral("ListaPacienteDia"));
    Relatorio.beforePrint = [this, titulos, rodape](report::Report&, bool&) {
        // Without this reset, rendering the same object again would add its rows to the counts of
        // the run before.
        totais = {};
        const QColor cor = CorRelatorioEmpresa();
        rodape->color = cor;
        (void)titulos;
        QString pda = QStringLiteral("N");
        BuscaParametro(QStringLiteral("PDAListaPacDia"), pda);
        BandaAla->enabled = pda == QLatin1String("S");
        // The headers start at 0 in both short modes. In patient-day mode cabecalhoDoTipo raises
        // them to 21 where one is due; with resumo alone they stay at 0.
        const bool algum = PacienteDia || resumo;
        GrupoConvenio->height = algum ? 0 : report::px(23);
        GrupoDia->height = algum ? 0 : report::px(21);
    };
}

TListaPacienteDia::~TListaPacienteDia()
{
    // The report lets go of Query before the members are destroyed. They go in reverse order of
    // declaration, so Relatorio is destroyed ahead of the datasets its controls point to.
    Relatorio.setDataSet(nullptr);
}

// Expects Query to stand on the row being printed. The labels belong to the band and are reused
// from row to row, so each one is assigned or cleared here; otherwise a row could show the value
// of the one before.
void TListaPacienteDia::contaLinha()
{
    using WS_UNIDADE::texto;
    db::DataSet& q = *Query;
    // The discharge reason, the age at admission and the professional of the row.
    w_MotivoAlta->caption.clear();
    const QString tiss = texto(q, "TIPOALTATISS").trimmed();
    // A blank or unknown code leaves the reason empty. The lookup needs MotivoAltaTiss open, which
    // Prepara sees to before rendering.
    if (!tiss.isEmpty() && MotivoAltaTiss->locate(QStringLiteral("CODIGO"), tiss))
        w_MotivoAlta->caption = texto(*MotivoAltaTiss, "DESCRICAO");
    const QDate nasc = q.field(QStringLiteral("NASC")).asDateTime().date();
    const QDate entrada = q.field(QStringLiteral("DATAENTRADA")).asDateTime().date();
    w_Idade->caption = nasc.isValid() ? QString::number(IdadeAnos(entrada, nasc)) : QString();
    w_Profissional->caption = Dados->retornapesqcampo(QStringLiteral("MEDICOS"), QStringLiteral("A_NOME"),
                                                      QStringLiteral("A_MEDICOS"), texto(q, "MEDRESP"));
    const QString tipo = texto(q, "TIPO");
    struct Simbolo {
        const char* tipo;
        const char* glifo;
        QColor cor;
    };
    // The kinds exclude each other, so at most one entry matches, and a kind missing from the
    // table leaves the symbol blank.
    const Simbolo simbolos[] = {{"Admitidos", "⊕", Qt::blue},
                                {"Altas", "●", Qt::red},
                                {"Admitidos Anteriormente", "■", Qt::magenta},
                                {"Pacientes Dia", "◍", Qt::darkGreen}};
    w_Simbolo->caption.clear();
    for (const Simbolo& s : simbolos)
        if (tipo == QString::fromUtf8(s.tipo)) {
            w_Simbolo->caption = QString::fromUtf8(s.glifo);
            w_Simbolo->color = s.cor;
        }
    const QDate alta = q.field(QStringLiteral("DATAALTA")).asDateTime().date();
    // Counts nights rather than calendar days: in on the 10th and out on the 12th gives 2, in and
    // out on the same day gives 0. Without a valid discharge date it runs to today, so the same
    // list printed later shows a higher number.
    w_Permanencia->caption = QString::number(entrada.daysTo(alta.isValid() ? alta : QDate::currentDate()));

    QString tipoLeito;
    // The bed is looked up afresh for each row; the new value takes effect only when the query is
    // closed and opened again.
    AlaLeito->close();
    AlaLeito->param(QStringLiteral("LEITO")).setValue(q.field(QStringLiteral("LEITO")).value());
    AlaLeito->open();
    w_AlaLeito->caption = AlaLeito->isEmpty() ? QString() : texto(*AlaLeito, "ALALEITO");
    if (!AlaLeito->isEmpty())
        tipoLeito = texto(*AlaLeito, "A_TIPO").trimmed();

    const bool admitido = tipo == QLatin1String("Admitidos");
    const bool anterior = tipo == QLatin1String("Admitidos Anteriormente");
    // Each such row adds to exactly one clinic, as codes other than 6, 7 and 8, blank included,
    // fall to pediatricos. The four clinic counters therefore add up to the Sub-Total line of the
    // summary.
    if (admitido || anterior) {
        const QString clinica = texto(q, "TIPOATEND").trimmed();
        if (clinica == QLatin1String("6"))
            ++totais.clinicos;
        else if (clinica == QLatin1String("7"))
            ++totais.cirurgicos;
        else if (clinica == QLatin1String("8"))
            ++totais.obstetricos;
        else
            ++totais.pediatricos;
        // This is an extra count over the same rows, not a fifth clinic: a row with code 7 in such
        // a bed adds to cirurgicos and to utiSemi.
        if (tipoLeito == QLatin1String("1") || tipoLeito == QLatin1String("2"))
            ++totais.utiSemi;
    }
    // The conditional expressions below yield the counter itself, not a copy, so ++ changes
    // totais. A "Pacientes Dia" row matches no branch and leaves these counters as they are.
    const bool f = WS_UNIDADE::feminino(texto(q, "SEXO"));
    if (anterior)
        ++(f ? totais.anterioresF : totais.anterioresM);
    else if (admitido)
        ++(f ? totais.admitidosF : totais.admitidosM);
    else if (tipo == QLatin1String("Altas"))
        ++(f ? totais.altasF : totais.altasM);
}

// Relies on the detail rows having passed through contaLinha, so it belongs to the summary band
// and cannot run earlier.
void TListaPacienteDia::montaResumo()
{
    const Totais& t = totais;
    const auto linha = [](const QString& rotulo, int f, int m) {
        return rotulo.leftJustified(32, QLatin1Char(' ')) + QStringLiteral("Feminino: ") + QString::number(f).rightJustified(6)
               + QStringLiteral("  Masculino: ") + QString::number(m).rightJustified(6) + QStringLiteral("  Total: ")
               + QString::number(f + m).rightJustified(6);
    };
    // The balance is those already in, plus admissions, less discharges, for each sex: 10 women
    // from before and 3 admitted give a subtotal of 13, and 4 discharges leave 9.
    const int subF = t.anterioresF + t.admitidosF, subM = t.anterioresM + t.admitidosM;
    MemoResumo->lines = {
        linha(QStringLiteral("Informações do dia anterior:"), t.anterioresF, t.anterioresM),
        linha(QStringLiteral("Internamentos no Periodo:"), t.admitidosF, t.admitidosM),
        linha(QStringLiteral("Sub-Total :"), subF, subM),
        linha(QStringLiteral("Altas no Periodo (-):"), t.altasF, t.altasM),
        linha(QStringLiteral("Saldo no final do periodo:"), subF - t.altasF, subM - t.altasM),
        QStringLiteral("Total de Clínicas Paciente Dia:"),
        QStringLiteral("Total de Internamentos Clinicos: ") + QString::number(t.clinicos),
        QStringLiteral("Cirúrgicos: ") + QString::number(t.cirurgicos),
        QStringLiteral("Obstetricos: ") + QString::number(t.obstetricos),
        QStringLiteral("Pediatricos: ") + QString::number(t.pediatricos),
        QStringLiteral("UTI/SEMI: (Quant. Pessoas) ") + QString::number(t.utiSemi),
    };
    montaTotais();
}

// Walks through datasets that Prepara has opened. Assigning the heading replaces the lines of an
// earlier run, and the rows are then appended to it.
void TListaPacienteDia::montaTotais()
{
    using WS_UNIDADE::texto;
    MemoClinica->lines = {QStringLiteral("Pacientes Dia por Clínica")};
    for (Clinica->first(); !Clinica->eof(); Clinica->next())
        MemoClinica->lines << LinhaTotal(texto(*Clinica, "NOMECONVENIOCLINICA") + QLatin1Char(' ')
                                             + NomeTipoAtend(texto(*Clinica, "TIPOATENDCLINICA")),
                                         QStringLiteral(": "), Clinica->field(QStringLiteral("COUNTTIPOATENDCLINICA")).asInteger());
    MemoConvenio->lines = {QStringLiteral("Pacientes Dia Por Convênio:")};
    for (Estatistica->first(); !Estatistica->eof(); Estatistica->next())
        MemoConvenio->lines << LinhaTotal(texto(*Estatistica, "NOMECONVENIO"), QStringLiteral(": "),
                                          Estatistica->field(QStringLiteral("QUANTIDADE")).asInteger());
    MemoAla->lines = {QStringLiteral("Pacientes Dia por Ala (Quantidade de Diarias) este valor deve ser maior ou igual ao "
                                     "de pacientes.")};
    // Relatorio.beforePrint has set this flag from the parameter by now; with the band off the
    // ward rows are not read.
    if (BandaAla->enabled) {
        for (EstLeito->first(); !EstLeito->eof(); EstLeito->next())
            MemoAla->lines << LinhaTotal(texto(*EstLeito, "NOME"), QStringLiteral(": "),
                                         EstLeito->field(QStringLiteral("QUANTIDADE")).asInteger());
    }
    EstLeito->close();
}

// Sets the SQL and the values, opens the lookups and the totals, and only then opens Query and
// renders, because the callbacks read those datasets during the run. PacienteDia and resumo have
// to be set before the call.
void TListaPacienteDia::Prepara(const QDate& data1, const QDate& data2, int convenio1, int convenio2)
{
    Query->close();
    // This line brings in the two plan parameters, so it has to be in place before they are bound.
    // BETWEEN includes both ends: the same number twice selects one plan, and a first number above
    // the second selects no rows.
    Query->sql().setLine(1, QStringLiteral("WHERE CONVENIO BETWEEN :CONVENIO1 AND :CONVENIO2"));
    Query->param(QStringLiteral("DATA1")).setValue(data1);
    Query->param(QStringLiteral("DATA2")).setValue(data2);
    Query->param(QStringLiteral("CONVENIO1")).setValue(convenio1);
    Query->param(QStringLiteral("CONVENIO2")).setValue(convenio2);
    w_Periodo->caption = QStringLiteral("Data:") + data1.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" até ")
                         + data2.toString(QStringLiteral("dd/MM/yyyy"));
    for (db::DataSet* ds : {Estatistica.get(), Clinica.get(), EstLeito.get()}) {
        ds->close();
        ds->param(QStringLiteral("DATA1")).setValue(data1);
        ds->param(QStringLiteral("DATA2")).setValue(data2);
        ds->open();
    }
    MotivoAltaTiss->close();
    MotivoAltaTiss->open();
    Query->open();
    Relatorio.render();
}
