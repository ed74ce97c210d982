// "Resultados de Exames": the exam items of the current attendance requested yesterday or
// today, with a status from the laboratory state and the report, and the report page of
// the installation's report server.
#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "data/xNomeTipoAtendimento.h"
#include "data/xNomeStatusExame.h"
#include "data/xDados.h"
#include "data/xEnderecoWebLaudos.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "data/xGradeLista.h"
#include "workstation/xPrincipal.h"

namespace {
namespace WS_UNIDADE {

constexpr int LinhaPesquisa = 9;

}  // namespace WS_UNIDADE
}  // namespace

// Builds the tab without reading data: query, calculated fields, search controls, grid and layout.
// The list stays closed until AbreExames binds the parameters and opens it, so this must have run
// before the other methods of the tab, which use LAUDOSLAB and wPesqExame without testing them.
void TPrincipal::criaAbaExames()
{
    using db::FieldKind;
    using db::FieldType;
    // Without the data module the dataset gets no database or transaction, and the page can still
    // be laid out.
    LAUDOSLAB = new db::DataSet(Dados ? Dados->conexoes().Fatura : nullptr,
                                Dados ? Dados->conexoes().TransFatura : nullptr, this);
    LAUDOSLAB->setObjectName(QStringLiteral("LAUDOSLAB"));
    // The inner joins drop an item whose attendance, procedure, professional or patient is not
    // found; the left join keeps an item that has no report yet, with NUMLAUDO and LAUDADO null.
    // The text is split so that each array entry is one numbered line, which LinhaPesquisa relies
    // on.
    LAUDOSLAB->sql().setLines({
        "SELECT DISTINCT I.INDICE, L.NUMLAUDO, L.ASSINATURA1, I.DATA, I.HORA, I.DATA1, M.A_NOME AS NOMEPROFISSIONAL,",
        "S.A_NOME AS NOMEPROCEDIMENTO, C.CODIGOPLA, S.LAB, S.A_TIPO, COALESCE(I.GRUPOSUS, '00') || I.CODIGOAMB AS CODIGOAMB,",
        "I.MATCOLETA, I.CREMEBSOL, COALESCE(I.DHE, 'N') AS DHE, I.ESPECIALIDADE, I.MATERIAL, I.MNM, I.CID, I.CODIGOCPS2,",
        "I.STATUS_LAB, L.LAUDADO, P.A_NOME AS NOMEPAC",
        "FROM CPS2 I INNER JOIN CPS1 C ON (C.CODIGOCPS = I.CODIGOCPS2) INNER JOIN SERVICOS S ON (S.CODIGOSERV = I.CODIGOSERV)",
        "INNER JOIN MEDICOS M ON (M.A_MEDICOS = I.A_MEDICOS) INNER JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC)",
        "LEFT JOIN CPSLAUDO2 L ON (L.CODIGOCPS2 = I.INDICE)",
        "WHERE I.CODIGOCPS2 = :CODIGOCPS AND I.DATA >= :ONTEM AND I.DATA < :AMANHA",
        "AND S.A_TIPO IN ('E', 'Q', 'U', 'R')",
        "",
        "ORDER BY I.DATA DESC, I.HORA DESC",
    });
    LAUDOSLAB->addField(QStringLiteral("DATA"), FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yyyy");
    LAUDOSLAB->addField(QStringLiteral("HORA"), FieldType::DateTime).displayFormat = QStringLiteral("hh:nn");
    LAUDOSLAB->addField(QStringLiteral("DATA1"), FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    // These three have no column in the query; LAUDOSLABCalcFields fills them for a row, and the
    // grid and SpeedButton12Click read them by these names.
    LAUDOSLAB->addField(QStringLiteral("DEPENDENCIA"), FieldType::String, 20, FieldKind::Calculated);
    LAUDOSLAB->addField(QStringLiteral("NomeStatus"), FieldType::String, 30, FieldKind::Calculated);
    LAUDOSLAB->addField(QStringLiteral("RESULTADO"), FieldType::String, 500, FieldKind::Calculated);
    LAUDOSLAB->onCalcFields = [this](db::DataSet& d) { LAUDOSLABCalcFields(d); };
    xLAUDOSLAB = new db::DataSource(LAUDOSLAB, this);

    wPesqExame = new QLineEdit(Exames);
    wPesqExame->setObjectName(QStringLiteral("wPesqExame"));
    Button1 = new QPushButton(QStringLiteral("Buscar"), Exames);
    Button1->setObjectName(QStringLiteral("Button1"));
    SpeedButton12 = new QPushButton(QStringLiteral("Exibir laudo"), Exames);
    SpeedButton12->setObjectName(QStringLiteral("SpeedButton12"));
    ui::connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::connect(SpeedButton12, &QPushButton::clicked, this, [this] { SpeedButton12Click(); });

    DBGridExamesSolicitados = new TGradeLista("DBGridExamesSolicitados", Exames);
    DBGridExamesSolicitados->setDataSource(xLAUDOSLAB);
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {
        {"CODIGOCPS2", "Atendimento", 70}, {"NOMEPAC", "Nome do Paciente", 220}, {"DEPENDENCIA", "Local", 90},
        {"A_TIPO", "Tipo", 35},             {"DATA1", "Coletado", 110},          {"DATA", "Data", 75},
        {"HORA", "Hora", 45},               {"CODIGOAMB", "Cód Procedimento", 90}, {"NomeStatus", "Status", 120},
        {"LAB", "MNM", 50},                 {"NOMEPROCEDIMENTO", "Procedimento", 220}, {"RESULTADO", "Resultado", 0},
        {"NOMEPROFISSIONAL", "Profissional", 180}, {"ASSINATURA1", "Assinatura", 0},
    };
    for (const auto& c : colunas) {
        ui::GridColumn& coluna =
            DBGridExamesSolicitados->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
        // A width of 0 marks a column that is kept but not shown, as with RESULTADO and
        // ASSINATURA1.
        coluna.visible = c.largura > 0;
    }
    DBGridExamesSolicitados->desenhaCelula = [this](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
        return desenhaLinhaListrada(p, o, i);
    };

    auto* layout = new QVBoxLayout(Exames);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel18);
    Panel18->hide();
    auto* pesquisa = new QHBoxLayout;
    pesquisa->addWidget(wPesqExame, 1);
    pesquisa->addWidget(Button1);
    layout->addLayout(pesquisa);
    layout->addWidget(DBGridExamesSolicitados, 1);
    layout->addWidget(SpeedButton12, 0, Qt::AlignLeft);
}

// Reads the list again for the current attendance. The dataset is closed first because both the
// query text and its parameters may change.
void TPrincipal::AbreExames()
{
    db::DataSet& d = *LAUDOSLAB;
    d.close();
    const QString texto = wPesqExame->text().trimmed();
    const QString condicao = texto.isEmpty() ? QString() : QStringLiteral("AND P.A_NOME CONTAINING :NOME");
    // The line is rewritten only when the condition differs, so repeating a search leaves the
    // query text alone. An empty search box puts the blank line back, which removes the :NOME
    // parameter as well.
    if (d.sql().line(WS_UNIDADE::LinhaPesquisa) != condicao)
        d.sql().setLine(WS_UNIDADE::LinhaPesquisa, condicao);
    const QDate hoje = QDate::currentDate();
    d.param(QStringLiteral("CODIGOCPS")).setValue(pacienteatual);
    // The range is closed at the start and open at the end: on 10 March it runs from 9 March 00:00
    // up to, but not including, 11 March 00:00, which takes in both days whole whatever time DATA
    // carries.
    d.param(QStringLiteral("ONTEM")).setValue(QDateTime(hoje.addDays(-1), QTime(0, 0)));
    d.param(QStringLiteral("AMANHA")).setValue(QDateTime(hoje.addDays(1), QTime(0, 0)));
    // The parameter exists only when the condition was written above, so both must depend on the
    // same test.
    if (!texto.isEmpty())
        d.param(QStringLiteral("NOME")).setValue(texto);
    d.open();
}

// With no attendance chosen (pacienteatual 0) the click does nothing and the list stays as it was.
void TPrincipal::Button1Click()
{
    if (pacienteatual == 0)
        return;
    AbreExames();
}

// Hands the row's state to the shared NomeStatus with the main panel's variant. The same temLaudo
// fills two members of the structure, and the first member is left empty.
QString TPrincipal::NomeStatusExame(bool temLaudo, const QString& assinatura, const QString& statusLab)
{
    return NomeStatus({{}, temLaudo, assinatura, statusLab, temLaudo}, VarianteStatusExame::PainelPrincipal);
}

// Fills the calculated fields of one row. A row with a LAB value costs one extra query, so the
// length of the list weighs on the time it takes to open.
void TPrincipal::LAUDOSLABCalcFields(db::DataSet& d)
{
    // A report counts as present when the left join found a NUMLAUDO or when LAUDADO holds more
    // than spaces.
    const bool temLaudo = !d.field(QStringLiteral("NUMLAUDO")).isNull() ||
                          !d.field(QStringLiteral("LAUDADO")).asString().trimmed().isEmpty();
    d.field(QStringLiteral("NomeStatus"))
        .setValue(NomeStatusExame(temLaudo, d.field(QStringLiteral("ASSINATURA1")).asString(),
                                  d.field(QStringLiteral("STATUS_LAB")).asString()));
    d.field(QStringLiteral("DEPENDENCIA")).setValue(NomeTipoAtendimento(d.field(QStringLiteral("CODIGOPLA")).asInteger()));
    // Results are looked up by this key, so a row without it ends here with its status and place
    // filled and RESULTADO left unset.
    const QString mnemonico = d.field(QStringLiteral("LAB")).asString().trimmed();
    if (mnemonico.isEmpty() || !Dados)
        return;
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT VALOR FROM CPSLAUDOVAR WHERE CPS = :CPS AND MNM = :MNM ORDER BY INDICE"));
    q.param(QStringLiteral("CPS")).setValue(d.field(QStringLiteral("CODIGOCPS2")).value());
    q.param(QStringLiteral("MNM")).setValue(mnemonico);
    q.execute();
    QStringList valores;
    while (q.next())
        valores << q.value(0).toString().trimmed();
    // The values are joined in INDICE order: rows "12" and "normal" give "12, normal". No rows
    // give an empty text.
    d.field(QStringLiteral("RESULTADO")).setValue(valores.join(QStringLiteral(", ")));
}

// Opens the report page of the current row, after checking that there is a row, a server address
// and, for imaging, a finished report.
void TPrincipal::SpeedButton12Click()
{
    db::DataSet& d = *LAUDOSLAB;
    if (!d.active() || d.isEmpty())
        return;
    QString base;
    BuscaParametro(QStringLiteral("enderecoweblaudos"), base);
    base = base.trimmed();
    // A parameter made only of spaces is treated like a missing one, since the address was trimmed
    // before the test.
    if (base.isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Parametro enderecoweblaudos não definido para exibição de laudos"));
        return;
    }
    const QString tipo = d.field(QStringLiteral("A_TIPO")).asString();
    // The test compares the displayed status, letter for letter and without an accent. Rewording
    // that status in NomeStatus would keep imaging reports from opening. Other types go on to the
    // page whatever their status.
    if (LaudoDeImagem(tipo) && d.field(QStringLiteral("NomeStatus")).asString() != QLatin1String("Concluido")) {
        ui::Dialogs::information(QStringLiteral("Laudo em Edição. Favor aguardar o laudo ser assinado"));
        return;
    }
    // Imaging pages name the request's hour; a laboratory page is the whole day's.
    const std::optional<QTime> hora =
        LaudoDeImagem(tipo) ? std::optional<QTime>(d.field(QStringLiteral("HORA")).asDateTime().time()) : std::nullopt;
    AbreEnderecoLaudo(EnderecoLaudo(base, tipo, d.field(QStringLiteral("CODIGOCPS2")).asLargeInt(),
                                    d.field(QStringLiteral("DATA")).asDate(), hora));
}
