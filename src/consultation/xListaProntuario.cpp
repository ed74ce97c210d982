/*
 * Builds a patient's clinical history, or the record of one attendance, as a single text in a
 * read-only box. LoadProntuario and LoadCPS follow the same path: hide the box, reopen
 * AtendAnterior with a new WHERE line, read requests and ophthalmology rows in bulk, collect lines
 * in a list and hand the joined text to mostra. SQL lines are replaced by position, so the order
 * of the strings in the constructor is tied to the line constants. The specialty box is read at
 * load time and filters the attendances alone.
 */
#include "consultation/xListaProntuario.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTextCursor>
#include <QVBoxLayout>

#include "consultation/xHistoricoLinhas.h"
#include "core/xParametros.h"
#include "data/atendimento/xTextoWeb.h"
#include "data/xDataSetFatura.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"

namespace {
namespace WS_UNIDADE {

// Counted from zero: SELECT is 0, FROM 1, JOIN 2 and WHERE 3. The SELECT list is spread over
// several literals but forms one string, hence one line.
constexpr int kLinhaCondicao = 3;        // of AtendAnterior
constexpr int kLinhaCondicaoNotas = 1;   // of CPSAMEV

QString dataCurta(const db::Field& f)
{
    return f.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Copies the current row of the bulletin query into a plain value; the dataset is not moved, so
// the caller advances it.
historico::Boletim boletimDaLinha(db::DataSet& n)
{
    historico::Boletim b;
    b.data = n.field(QStringLiteral("DATA")).asDateTime();
    b.codigoint = n.field(QStringLiteral("CODIGOINT")).asInteger();
    b.nome = n.field(QStringLiteral("NOME")).asString();
    b.nomeMedico = n.field(QStringLiteral("NOMEMEDICO")).asString();
    b.resumoMedico = historico::Plano(n.findField(QStringLiteral("RESUMOMEDICO")));
    // The anaesthesia summary is left at its default when the column is absent or NULL.
    if (const db::Field* a = n.findField(QStringLiteral("RESUMOANEST")); a && !a->isNull())
        b.resumoAnestesia = historico::Plano(a);
    return b;
}

// Reopens a dataset with another condition in place of one SQL line. The values are bound after
// the line is replaced because the new condition may name other parameters: LoadCPS asks for
// :CODIGOCPS where the constructor's text has :CODIGOPAC. Every key in `valores` must be a
// parameter of the new text.
void reabre(db::DataSet& ds, int linha, const QString& condicao, const QVariantMap& valores)
{
    ds.close();
    ds.sql().setLine(linha, condicao);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        ds.param(it.key()).setValue(it.value());
    ds.open();
}

}  // namespace WS_UNIDADE
}  // namespace

TfrProntuario::TfrProntuario(TDados& dados, QWidget* parent) : QFrame(parent), dados_(dados)
{
    setObjectName(QStringLiteral("frProntuario1"));
    auto* geral = new QVBoxLayout(this);
    geral->setContentsMargins(0, 0, 0, 0);
    geral->setSpacing(0);

    Panel17 = new QFrame(this);
    Panel17->setObjectName(QStringLiteral("Panel17"));
    Panel17->setFixedHeight(22);
    Panel17->setAutoFillBackground(true);
    QPalette p = Panel17->palette();
    // Navy is the starting colour and stays until FrameEnter finds a valid title colour.
    p.setColor(QPalette::Window, QColor(0, 0, 128));
    p.setColor(QPalette::WindowText, Qt::white);
    Panel17->setPalette(p);
    auto* barra = new QHBoxLayout(Panel17);
    barra->setContentsMargins(4, 0, 4, 0);
    cbSoEspecialidade = new QCheckBox(Panel17);
    cbSoEspecialidade->setObjectName(QStringLiteral("cbSoEspecialidade"));
    barra->addWidget(cbSoEspecialidade);
    auto* rotulo = new QLabel(QStringLiteral("Somente da Especialidade"), Panel17);
    rotulo->setObjectName(QStringLiteral("Label1"));
    barra->addWidget(rotulo);
    barra->addStretch();
    LabelTitulo = new QLabel(QStringLiteral("Descrição dos Atendimentos Realizados"), Panel17);
    LabelTitulo->setObjectName(QStringLiteral("LabelTitulo"));
    QFont negrito(QStringLiteral("Arial"));
    negrito.setBold(true);
    LabelTitulo->setFont(negrito);
    rotulo->setFont(negrito);
    barra->addWidget(LabelTitulo);
    barra->addStretch();
    geral->addWidget(Panel17);

    w_ObsTotal = new QPlainTextEdit(this);
    w_ObsTotal->setObjectName(QStringLiteral("w_ObsTotal"));
    w_ObsTotal->setReadOnly(true);
    w_ObsTotal->setFrameShape(QFrame::NoFrame);
    w_ObsTotal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The record's labels are padded with dots to a common width, which lines up only in a
    // fixed-pitch font.
    QFont courier = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    courier.setFamily(QStringLiteral("Courier"));
    courier.setPixelSize(13);
    w_ObsTotal->setFont(courier);
    QPalette pt = w_ObsTotal->palette();
    pt.setColor(QPalette::Base, QColor(0xC5, 0xE2, 0xE2));
    w_ObsTotal->setPalette(pt);
    geral->addWidget(w_ObsTotal, 1);

    // These strings are the lines reabre addresses by number; adding or splitting one before the
    // WHERE means changing kLinhaCondicao as well.
    AtendAnterior = DataSetFatura(dados_, this, "AtendAnterior", {
        "SELECT CPS1.DIAGNOSTICO, CPS1.OBSERVACAO, CPS1.EXAME, CPS1.ATENDIMENTO, CPS1.TRATAMENTO, CPS1.ANTECEDENTE, "
        "CPS1.RESULTADO, CPS1.CODIGOCPS, CPS1.CODIGOPAC, CPS1.A_DATAFAT, CPS1.A_CID, MEDICOS.A_NOME AS MEDICO, "
        "CPS1.MARCACAO",
        "FROM CPS1",
        "JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPS1.MEDRESP)",
        "WHERE CPS1.CODIGOPAC = :CODIGOPAC",
        "ORDER BY CPS1.A_DATAFAT DESC, CPS1.A_HORA DESC",
    });
    xAtendAnterior = FonteNomeada(AtendAnterior, this, "xAtendAnterior");
    NotaCirurgica = DataSetFatura(dados_, this, "NotaCirurgica", historico::SelectBoletins());
    CPSAMEV = DataSetFatura(dados_, this, "CPSAMEV", {
        "SELECT * FROM CPSAMEV",
        "WHERE CODIGOPAC = :CODIGOPAC",
        "ORDER BY MEDICO",
        "ASC, NUMERO",
    });
}

TfrProntuario::~TfrProntuario() = default;

// Keyboard focus and the mouse entering both refresh the title colour, so a colour changed
// meanwhile shows at the next entry. The event still goes on to QFrame.
bool TfrProntuario::event(QEvent* e)
{
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::Enter)
        FrameEnter();
    return QFrame::event(e);
}

void TfrProntuario::FrameEnter()
{
    if (!dados_.CorTitulo.isValid())
        return;
    QPalette p = Panel17->palette();
    p.setColor(QPalette::Window, dados_.CorTitulo);
    Panel17->setPalette(p);
}

// Returns `base` untouched unless the box is ticked and the professional has specialties.
// Otherwise the filter is appended with AND, so `base` must already be a complete WHERE condition,
// and `valores` must be the same map that is later bound to the query.
QString TfrProntuario::condicaoAtendimentos(const QString& base, QVariantMap& valores)
{
    if (!cbSoEspecialidade->isChecked())
        return base;
    const TDados::Conexoes& c = dados_.conexoes();
    // The logged user's professional.
    const int medico = dados_.medicoatualsistema.trimmed().toInt();
    const QStringList especialidades = historico::EspecialidadesDoProfissional(*c.Fatura, c.TransFatura, medico);
    // A professional without specialties sees every record of the patient (or attendance)
    // asked for, never a condition left from another load.
    if (especialidades.isEmpty())
        return base;
    return base + QStringLiteral(" AND ") +
           historico::CondicaoEspecialidades(QStringLiteral("CPS1.ESPECIALIDADE"), especialidades, valores);
}

// Replaces the shown text, brings the box back and puts the view at the top with the focus on it.
void TfrProntuario::mostra(const QString& texto)
{
    QString t = texto;
    // The pair goes first. Taken the other way round, "a\r\nb" would turn into two breaks and show
    // an empty line between a and b.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    w_ObsTotal->setPlainText(t);
    w_ObsTotal->show();
    w_ObsTotal->moveCursor(QTextCursor::Start);
    w_ObsTotal->setFocus();
}

// The new text replaces the old one only in the last step, through mostra. If a query throws
// before that, the guard shows the box again with its previous text.
void TfrProntuario::LoadProntuario(const QString& codigopac)
{
    using namespace WS_UNIDADE;
    w_ObsTotal->hide();
    const auto mostraSempre = qScopeGuard([this] { w_ObsTotal->show(); });
    // A blank or non-numeric code becomes 0, and the queries then run for patient 0.
    const int paciente = codigopac.trimmed().toInt();
    const TDados::Conexoes& c = dados_.conexoes();
    QStringList linhas;

    QVariantMap valores{{QStringLiteral("CODIGOPAC"), paciente}};
    // This must run before reabre: it adds the specialty values to the map that is bound there.
    const QString condicao = condicaoAtendimentos(QStringLiteral("WHERE CPS1.CODIGOPAC = :CODIGOPAC"), valores);
    reabre(*AtendAnterior, kLinhaCondicao, condicao, valores);
    NotaCirurgica->close();
    NotaCirurgica->param(QStringLiteral("CODIGOPAC")).setValue(paciente);
    NotaCirurgica->open();
    // Requests and eye records are read once for the whole patient and then looked up by
    // CODIGOCPS, which spares a query for each attendance.
    const historico::Pedidos pedidos = historico::LePedidos(*c.Fatura, c.TransFatura, QStringLiteral("CODIGOPAC"), paciente);
    const QHash<int, QVariantMap> oftalmo =
        historico::LeOftalmo(*c.Fatura, c.TransFatura, QStringLiteral("CODIGOPAC"), paciente);

    db::DataSet& a = *AtendAnterior;
    db::DataSet& n = *NotaCirurgica;
    // Controls attached to the datasets would otherwise follow the cursor through every row. The
    // guard below enables them again on any way out, an exception included.
    a.disableControls();
    n.disableControls();
    const auto volta = qScopeGuard([&a, &n] {
        a.enableControls();
        n.enableControls();
    });
    // The only rewind of the bulletins in this load: from here the cursor just moves forward, so
    // no bulletin is written twice.
    n.first();
    // Bulletins newer than the newest attendance have no attendance to follow: they open
    // the text, so none of them is lost.
    a.first();
    // Also true when the specialty filter leaves no attendance; the whole list of bulletins is
    // then written by the loop below.
    const bool semAtendimentos = a.isEmpty();
    const QDate maisNova = semAtendimentos ? QDate() : a.field(QStringLiteral("A_DATAFAT")).asDate();
    // Strictly later: with the newest attendance on the 10th, a bulletin of the 12th opens the
    // text and one of the 10th waits for the attendance.
    while (!n.eof() && !n.isEmpty() &&
           (semAtendimentos || n.field(QStringLiteral("DATA")).asDateTime().date() > maisNova)) {
        linhas << historico::LinhasBoletim(boletimDaLinha(n), true);
        n.next();
    }

    for (a.first(); !a.eof() && !a.isEmpty(); a.next()) {
        const int codigocps = a.field(QStringLiteral("CODIGOCPS")).asInteger();
        const QDate data = a.field(QStringLiteral("A_DATAFAT")).asDate();
        linhas << historico::LinhaCabecalho(data, a.field(QStringLiteral("A_CID")).asString(), codigocps,
                                            pedidos.dicom(codigocps))
               << historico::LinhaTracos()
               << QStringLiteral("Médico............:") + a.field(QStringLiteral("MEDICO")).asString();
        // Writes the label and the trimmed text only when the field is filled, so an attendance
        // with few texts stays short. LoadCPS, by contrast, prints its labels even when they are
        // empty.
        auto texto = [&](const char* campo, const QString& rotulo) {
            const db::Field* f = a.findField(QString::fromLatin1(campo));
            if (historico::Preenchido(f))
                linhas << rotulo + historico::Plano(f).trimmed();
        };
        texto("ATENDIMENTO", QStringLiteral("Queixas...........:"));
        texto("EXAME", QStringLiteral("Exame Físico......:"));
        texto("ANTECEDENTE", QStringLiteral("Antecedente.......:"));
        linhas << historico::LinhasExames(pedidos.nomes.value(codigocps), QStringLiteral("Exame Compl.......:"));
        texto("DIAGNOSTICO", QStringLiteral("Diagnóstico.......:"));
        texto("TRATAMENTO", QStringLiteral("Tratamento........:"));
        // A line with one blank separates this attendance from what follows.
        linhas << QStringLiteral(" ");
        if (oftalmo.contains(codigocps))
            linhas << historico::LinhasOftalmo(oftalmo.value(codigocps));
        while (!n.eof() && !n.isEmpty() && n.field(QStringLiteral("DATA")).asDateTime().date() <= data) {
            linhas << historico::LinhasBoletim(boletimDaLinha(n), true);
            n.next();
        }
    }

    // The anamnesis is joined with bare line feeds and enters the list as one item; mostra evens
    // out the mixed line ends.
    linhas << historico::LinhasAnamnese(historico::AnamnesePaciente(*c.Fatura, c.TransFatura, paciente))
                  .join(QLatin1Char('\n'));

    // Every professional's notes of the patient, by professional.
    reabre(*CPSAMEV, kLinhaCondicaoNotas,
           QStringLiteral("WHERE CODIGOPAC = :CODIGOPAC AND ((EVOLUCAO IS NOT NULL) OR (ANAMENESE IS NOT NULL))"),
           {{QStringLiteral("CODIGOPAC"), paciente}});
    // One row can give two entries, the anamnesis before the evolution, each under a line with the
    // row's date.
    for (CPSAMEV->first(); !CPSAMEV->eof() && !CPSAMEV->isEmpty(); CPSAMEV->next()) {
        const QString data = dataCurta(CPSAMEV->field(QStringLiteral("DATA")));
        if (const db::Field* f = CPSAMEV->findField(QStringLiteral("ANAMENESE")); historico::Preenchido(f))
            linhas << QStringLiteral("Anamnese em: ") + data << historico::Plano(f).trimmed();
        if (const db::Field* f = CPSAMEV->findField(QStringLiteral("EVOLUCAO")); historico::Preenchido(f))
            linhas << QStringLiteral("Evoluido em: ") + data << historico::Plano(f).trimmed();
    }
    CPSAMEV->close();

    QString texto = linhas.join(QStringLiteral("\r\n"));
    QString web;
    // `web` starts empty, so the conversion is off unless the parameter holds "S", blanks around
    // it ignored.
    BuscaParametro(QStringLiteral("EVOWEB"), web);
    if (web.trimmed() == QLatin1String("S"))
        texto = ConverteTextoWeb(texto);
    mostra(texto);
}

// Same path as LoadProntuario for a single attendance, without the bulletins and the
// professionals' notes. The specialty filter applies here too, so an attendance of another
// specialty gives no rows and an empty text.
void TfrProntuario::LoadCPS(const QString& codigocps)
{
    using namespace WS_UNIDADE;
    w_ObsTotal->hide();
    const auto mostraSempre = qScopeGuard([this] { w_ObsTotal->show(); });
    const int atendimento = codigocps.trimmed().toInt();
    const TDados::Conexoes& c = dados_.conexoes();
    QStringList linhas;

    QVariantMap valores{{QStringLiteral("CODIGOCPS"), atendimento}};
    // The map is passed by reference, so the values condicaoAtendimentos adds while the arguments
    // are evaluated are already in it when reabre binds them.
    reabre(*AtendAnterior, kLinhaCondicao,
           condicaoAtendimentos(QStringLiteral("WHERE CPS1.CODIGOCPS = :CODIGOCPS"), valores), valores);
    const historico::Pedidos pedidos =
        historico::LePedidos(*c.Fatura, c.TransFatura, QStringLiteral("CODIGOCPS"), atendimento);
    const QHash<int, QVariantMap> oftalmo =
        historico::LeOftalmo(*c.Fatura, c.TransFatura, QStringLiteral("CODIGOCPS"), atendimento);

    db::DataSet& a = *AtendAnterior;
    int paciente = 0;
    for (a.first(); !a.eof() && !a.isEmpty(); a.next()) {
        const int cps = a.field(QStringLiteral("CODIGOCPS")).asInteger();
        // The caller gives only the attendance, so the patient for the anamnesis is taken from the
        // row found.
        paciente = a.field(QStringLiteral("CODIGOPAC")).asInteger();
        auto plano = [&a](const char* campo) { return historico::Plano(a.findField(QString::fromLatin1(campo))); };
        linhas << historico::LinhaCabecalho(a.field(QStringLiteral("A_DATAFAT")).asDate(),
                                            a.field(QStringLiteral("A_CID")).asString(), cps, pedidos.dicom(cps))
               << historico::LinhaTracos()
               << QStringLiteral("Médico............:") + a.field(QStringLiteral("MEDICO")).asString()
               << QStringLiteral("Queixas...........:") + plano("ATENDIMENTO")
               << QStringLiteral("Exame Físico......:") + plano("EXAME")
               << QStringLiteral("Antecedente.......:") + plano("ANTECEDENTE");
        const QStringList exames = pedidos.nomes.value(cps);
        // The label is written by hand when there are no requests, so this line of the record is
        // present in either case.
        if (exames.isEmpty())
            linhas << QStringLiteral("Exame Compl.......:");
        else
            linhas << historico::LinhasExames(exames, QStringLiteral("Exame Compl.......:"));
        // Nineteen blanks, the width of labels such as "Exame Compl.......:", set the result in
        // the column where the other texts begin.
        linhas << QString(19, QLatin1Char(' ')) + plano("RESULTADO")
               << QStringLiteral("Diagnóstico.......:") + plano("DIAGNOSTICO")
               << QStringLiteral("Tratamento........:") + plano("TRATAMENTO") << QStringLiteral(" ");
        if (oftalmo.contains(cps))
            linhas << historico::LinhasOftalmo(oftalmo.value(cps));
    }
    // Without the attendance no patient is known, and no anamnesis is shown.
    if (paciente > 0)
        linhas << historico::LinhasAnamnese(historico::AnamnesePaciente(*c.Fatura, c.TransFatura, paciente))
                      .join(QLatin1Char('\n'));
    mostra(linhas.join(QStringLiteral("\r\n")));
}
