// "Emergência": yesterday's and today's emergency attendances waiting for the physician,
// by state, risk class, priority and arrival; refreshed every 30 seconds while shown.
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/ExceptionGuard.h"
#include "data/xGradeLista.h"
#include "workstation/xPrincipal.h"
#include "data/xPrincipalDesenho.h"

namespace {
namespace WS_UNIDADE {

enum Linha { Base = 6, Classificados = 7, Profissional = 8, Especialidades = 9, Ordem = 10 };

// Blank entries are dropped: "12, ,15" gives "12" and "15". CondicoesEmergencia writes one :ESP
// parameter per entry and PacientesEmergenciaBeforeOpen fills them by position, so both rely on
// the same order and size. Without Dados the list is empty.
QStringList especialidadesDoUsuario()
{
    QStringList codigos;
    if (!Dados)
        return codigos;
    for (const QString& c : Dados->especialidademedico.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty())
            codigos << c.trimmed();
    return codigos;
}

// Gives the physician parameters a number whatever the text holds: " 15 " becomes 15, while an
// empty text or "abc" becomes 0.
int codigoOuZero(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds the query, the filters, the grid and the layout, but does not open the query.
// TabEmergencia and Panel13 must already exist. CondicoesEmergencia later fills the filter lines
// and PacientesEmergenciaBeforeOpen the order and the parameters.
void TPrincipal::criaAbaEmergencia()
{
    using db::FieldKind;
    using db::FieldType;
    PacientesEmergencia = new db::DataSet(Dados ? Dados->conexoes().Fatura : nullptr,
                                          Dados ? Dados->conexoes().TransFatura : nullptr, this);
    PacientesEmergencia->setObjectName(QStringLiteral("PacientesEmergencia"));
    // ORDEM ranks the class letters for sorting, from O = 1 to B = 6, with 7 for a missing or
    // other letter. PRESCRICAO is the first note of today, null when there is none. The inner
    // joins leave out an attendance without a matching patient, physician or specialty.
    PacientesEmergencia->sql().setLines({
        "SELECT C1.GRAVIDADE, CASE C1.GRAVIDADE WHEN 'O' THEN 1 WHEN 'L' THEN 2 WHEN 'A' THEN 3 WHEN 'E' THEN 4 "
        "WHEN 'Z' THEN 5 WHEN 'B' THEN 6 ELSE 7 END AS ORDEM,",
        "C1.PRIORIDADE, C1.ESTADO, C1.A_DATAFAT, CAST(C1.A_HORA AS TIME) AS HORA, C1.CODIGOCPS, C1.CODIGOPAC,",
        "COALESCE(NULLIF(TRIM(P.APELIDO), ''), P.A_NOME) AS A_NOME, C1.MEDRESP, M.A_NOME AS A_NOME1, E.NOME, "
        "C1.CORONAVIRUS, C1.A_CID, P.NASC, C1.CHAMADORPROF, C1.MOTIVOENCAMINHAMENTO,",
        "(SELECT FIRST 1 N.A_NOTAMED FROM NOTAMED N WHERE N.CODIGOCPS = C1.CODIGOCPS "
        "AND N.DATAHORA >= :HOJE AND N.DATAHORA < :AMANHA ORDER BY N.DATAHORA, N.A_NOTAMED) AS PRESCRICAO",
        "FROM CPS1 C1 INNER JOIN PACIENTE P ON (P.CODIGOPAC = C1.CODIGOPAC)",
        "INNER JOIN MEDICOS M ON (M.A_MEDICOS = C1.MEDRESP) INNER JOIN ESPECIALIDADE E ON (E.CODESP = C1.ESPECIALIDADE)",
        "WHERE C1.CODIGOPLA = 2 AND C1.A_DATAFAT >= :ONTEM AND (C1.ESTADO <> 4 OR C1.ESTADO IS NULL) "
        "AND C1.DATASAIDA IS NULL",
        "",
        "",
        "",
        "",
    });
    PacientesEmergencia->addField(QStringLiteral("A_DATAFAT"), FieldType::DateTime).displayFormat =
        QStringLiteral("dd/mm/yyyy");
    PacientesEmergencia->addField(QStringLiteral("HORA"), FieldType::Time).displayFormat = QStringLiteral("hh:nn");
    // Neither this field nor NOMEMOTIVO comes from the SELECT: PacientesEmergenciaCalcFields fills
    // them, and cuts the reason to the 40 characters declared here.
    PacientesEmergencia->addField(QStringLiteral("Prioridade1"), FieldType::String, 40, FieldKind::Calculated);
    PacientesEmergencia->addField(QStringLiteral("NOMEMOTIVO"), FieldType::String, 40, FieldKind::Calculated);
    PacientesEmergencia->onCalcFields = [this](db::DataSet& d) { PacientesEmergenciaCalcFields(d); };
    DataSource1 = new db::DataSource(PacientesEmergencia, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    ui::connect(DataSource1, &db::DataSource::recordChanged, this, [this] { DataSource1DataChange(); });
    ui::connect(DataSource1, &db::DataSource::dataChanged, this, [this] { DataSource1DataChange(); });

    cbfinalizado = new QCheckBox(QStringLiteral("Somente Atend. finalizados"), TabEmergencia);
    cbfinalizado->setObjectName(QStringLiteral("cbfinalizado"));
    cbClassificados = new QCheckBox(QStringLiteral("Somente Classificados"), TabEmergencia);
    cbClassificados->setObjectName(QStringLiteral("cbClassificados"));
    // Checked before the signals are connected further down, so building the tab does not trigger
    // a reload.
    cbClassificados->setChecked(true);
    GrupoTipoAtendimento = new QGroupBox(QStringLiteral(" Filtro Seleção"), TabEmergencia);
    GrupoTipoAtendimento->setObjectName(QStringLiteral("GrupoTipoAtendimento"));
    OpcaoTodosProfissional = new QRadioButton(QStringLiteral("Todos do Profissional"), GrupoTipoAtendimento);
    OpcaoTodasEspecialidades = new QRadioButton(QStringLiteral("De Todas as Especialidades"), GrupoTipoAtendimento);
    OpcaoMinhaEspecialidade = new QRadioButton(QStringLiteral("Somente a Minha Especialidade"), GrupoTipoAtendimento);
    // The start of work applies this option's condition: the group shows it.
    OpcaoTodosProfissional->setChecked(true);
    auto* opcoes = new QHBoxLayout(GrupoTipoAtendimento);
    for (QRadioButton* r : {OpcaoTodosProfissional, OpcaoTodasEspecialidades, OpcaoMinhaEspecialidade}) {
        opcoes->addWidget(r);
        // Changing the option toggles two buttons, the one switched off and the one switched on.
        // Reacting only to the checked one reloads the list once.
        ui::connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                cbfinalizadoClick();
        });
    }
    for (QCheckBox* c : {cbfinalizado, cbClassificados})
        ui::connect(c, &QCheckBox::toggled, this, [this] { cbfinalizadoClick(); });

    DBGrid7 = new TGradeLista("DBGrid7", TabEmergencia);
    DBGrid7->setDataSource(DataSource1);
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {
        {"ESTADO", "Status", 44},
        {"GRAVIDADE", "CR", 30},
        {"Prioridade1", "Prioridade", 150},
        {"CORONAVIRUS", "Sint. Respiratório", 90},
        {"PRESCRICAO", "Prescrição", 64},
        {"A_DATAFAT", "Data", 76},
        {"HORA", "Hora", 44},
        {"CODIGOCPS", "Atendimento", 76},
        {"A_NOME", "Paciente", 250},
        {"A_NOME1", "Nome Profissional", 200},
        {"NOME", "Especialidade", 150},
        {"CHAMADORPROF", "*", 24},
        {"NOMEMOTIVO", "Motivo de Encaminhamento", 250},
        {"A_CID", "CID", 50},
    };
    // The titles hold accented letters and need UTF-8; the field names are plain ASCII.
    for (const auto& c : colunas)
        DBGrid7->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    DBGrid7->desenhaCelula = [this](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
        return desenhaEmergencia(p, o, i);
    };
    DBGrid7->onDblClick = [this](ui::DBGrid&) { DBGrid7DblClick(); };
    DBGrid7->aoSair = [this] { DBGrid7Exit(); };

    // Shows the whole reason of the current record, of which the grid column has only the
    // beginning.
    MotivoEncaminhamento = new ui::DBMemo(DataSource1, QStringLiteral("MOTIVOENCAMINHAMENTO"), TabEmergencia);
    MotivoEncaminhamento->setObjectName(QStringLiteral("MotivoEncaminhamento"));
    MotivoEncaminhamento->setReadOnly(true);
    MotivoEncaminhamento->setDataReadOnly(true);
    MotivoEncaminhamento->setMaximumHeight(70);

    auto* layout = new QVBoxLayout(TabEmergencia);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(Panel13);
    Panel13->hide();
    filtros->addWidget(cbfinalizado);
    filtros->addWidget(cbClassificados);
    filtros->addWidget(GrupoTipoAtendimento);
    filtros->addStretch(1);
    layout->addLayout(filtros);
    layout->addWidget(DBGrid7, 1);
    layout->addWidget(new QLabel(QStringLiteral("Motivo de Encaminhamento"), TabEmergencia));
    layout->addWidget(MotivoEncaminhamento);
}

void TPrincipal::CondicoesEmergencia()
{
    using namespace WS_UNIDADE;
    db::SqlText& sql = PacientesEmergencia->sql();
    PacientesEmergencia->close();
    auto linha = [&sql](int numero, const QString& texto) {
        if (sql.line(numero) != texto)
            sql.setLine(numero, texto);
    };
    // In SQL a null ESTADO compared with <> 4 is not true, hence the separate IS NULL test that
    // keeps attendances without a state. The finished ones are listed even when they have a
    // DATASAIDA.
    linha(Base, cbfinalizado->isChecked()
                    ? QStringLiteral("WHERE C1.CODIGOPLA = 2 AND C1.A_DATAFAT >= :ONTEM AND C1.ESTADO = 4")
                    : QStringLiteral("WHERE C1.CODIGOPLA = 2 AND C1.A_DATAFAT >= :ONTEM AND (C1.ESTADO <> 4 OR "
                                     "C1.ESTADO IS NULL) AND C1.DATASAIDA IS NULL"));
    linha(Classificados, cbClassificados->isChecked() ? QStringLiteral("AND C1.GRAVIDADE IS NOT NULL") : QString());
    const bool doProfissional = OpcaoTodosProfissional->isChecked();
    const bool porEspecialidade = doProfissional || OpcaoMinhaEspecialidade->isChecked();
    linha(Profissional,
          doProfissional ? QStringLiteral("AND (C1.MEDRESP = :MEDICO OR C1.MEDRESP = :MEDICOCR)") : QString());
    QString especialidades;
    if (porEspecialidade) {
        // One parameter per specialty of the user; a professional without one sees no row.
        QStringList marcas;
        for (int i = 0; i < especialidadesDoUsuario().size(); ++i)
            marcas << QStringLiteral(":ESP%1").arg(i);
        // With the specialties "12,15" the line becomes AND C1.ESPECIALIDADE IN (:ESP0, :ESP1). An
        // empty IN () would be a syntax error, so an empty list gets a condition that is never
        // true.
        especialidades = marcas.isEmpty() ? QStringLiteral("AND 1 = 0")
                                          : QStringLiteral("AND C1.ESPECIALIDADE IN (") + marcas.join(QStringLiteral(", ")) +
                                                QStringLiteral(")");
    }
    linha(Especialidades, especialidades);
}

void TPrincipal::cbfinalizadoClick()
{
    // The conditions come first, because the reload looks at these SQL lines to decide which
    // parameters to fill.
    CondicoesEmergencia();
    RecarregaEmergencia();
}

// Completes the SQL with its order and fills its parameters. RecarregaEmergencia calls it between
// close and open, after the filter lines are in place.
void TPrincipal::PacientesEmergenciaBeforeOpen(db::DataSet& d)
{
    using namespace WS_UNIDADE;
    QString semPrioridade;
    BuscaParametro(QStringLiteral("SEMPRIORIDADEATEND"), semPrioridade);
    // Attendances without a state come first, then by state and risk class. The parameter value
    // "S" takes the priority out of the order, leaving arrival to decide within a class.
    const QString ordem = semPrioridade == QLatin1String("S")
                              ? QStringLiteral("ORDER BY C1.ESTADO NULLS FIRST, ORDEM, C1.A_DATAFAT, C1.A_HORA")
                              : QStringLiteral("ORDER BY C1.ESTADO NULLS FIRST, ORDEM, C1.PRIORIDADE NULLS LAST, "
                                               "C1.A_DATAFAT, C1.A_HORA");
    if (d.sql().line(Ordem) != ordem)
        d.sql().setLine(Ordem, ordem);
    // Computed at each reload, so the list follows the change of day. On a Tuesday, ONTEM is
    // Monday 00:00, HOJE Tuesday 00:00 and AMANHA Wednesday 00:00; the note query excludes AMANHA
    // itself, which makes exactly one day.
    const QDate hoje = QDate::currentDate();
    d.param(QStringLiteral("ONTEM")).setValue(QDateTime(hoje.addDays(-1), QTime(0, 0)));
    d.param(QStringLiteral("HOJE")).setValue(QDateTime(hoje, QTime(0, 0)));
    d.param(QStringLiteral("AMANHA")).setValue(QDateTime(hoje.addDays(1), QTime(0, 0)));
    // These two parameters exist only while the physician line is filled, so the line itself is
    // tested rather than the radio button.
    if (!d.sql().line(Profissional).isEmpty()) {
        d.param(QStringLiteral("MEDICO")).setValue(codigoOuZero(Dados->medicoatualsistema));
        d.param(QStringLiteral("MEDICOCR")).setValue(codigoOuZero(MedicoCRisco));
    }
    // The line may also be empty or hold "AND 1 = 0"; neither has a parameter to fill.
    if (d.sql().line(Especialidades).contains(QLatin1String(":ESP"))) {
        const QStringList codigos = especialidadesDoUsuario();
        // Code i goes to :ESPi, so the list must have as many entries as when CondicoesEmergencia
        // wrote the line.
        for (int i = 0; i < codigos.size(); ++i)
            d.param(QStringLiteral("ESP%1").arg(i)).setValue(codigos[i]);
    }
}

void TPrincipal::PacientesEmergenciaCalcFields(db::DataSet& d)
{
    d.field(QStringLiteral("Prioridade1"))
        .setValue(NomePrioridadeEmergencia(d.field(QStringLiteral("PRIORIDADE")).asString()));
    d.field(QStringLiteral("NOMEMOTIVO")).setValue(d.field(QStringLiteral("MOTIVOENCAMINHAMENTO")).asString().left(40));
}

// The code is the position in the table, so the order of the names must not change and a new one
// goes at the end: "0" gives the first name, "15" the last. The comparison is on text, so "07", an
// empty code or "16" comes back unchanged.
QString TPrincipal::NomePrioridadeEmergencia(const QString& codigo)
{
    static const char* const nomes[] = {
        "Idoso>=80 anos",      "Idoso >=60 anos",   "Criança < 13 Anos", "Deficiente mental",
        "Acamado",             "Dificuldade de locomoção", "Gestante", "Oconlogico",
        "Outros",              "Perda de Líquido",  "Hemorragia",        "Sangramento Intenso",
        "Retorno < 24h",       "ocorrência policial", "Samu",            "TEA / Direto ao médico",
    };
    for (int i = 0; i < int(std::size(nomes)); ++i)
        if (codigo == QString::number(i))
            return QString::fromUtf8(nomes[i]);
    return codigo;
}

// Closes, prepares and reopens the query, so new attendances and the current day are picked up.
// The cursor is restored by row number, not by patient: if rows were added above, it stands on
// another attendance.
void TPrincipal::RecarregaEmergencia()
{
    db::DataSet& d = *PacientesEmergencia;
    // Has to be read before close. From row 12, a reload that brings 9 rows ends on row 9; a
    // closed list counts as 0 and the cursor is not moved.
    const int linha = d.active() ? d.recNo() : 0;
    d.close();
    PacientesEmergenciaBeforeOpen(d);
    d.open();
    // Back to the same row number; a list that got shorter leaves the cursor on its last row.
    if (linha > 1 && !d.isEmpty())
        d.setRecNo(std::min(linha, d.recordCount()));
}

void TPrincipal::DataSource1DataChange()
{
    // Any move of the cursor or change of the data starts the 30 seconds again.
    if (!abaAtiva(TabEmergencia))
        return;
    // Calling start() on a running QTimer begins its interval again, so moving through the list
    // postpones the refresh.
    Timer2->start();
}

// Leaving the grid also restarts the wait, provided the tab is still the active one.
void TPrincipal::DBGrid7Exit()
{
    if (abaAtiva(TabEmergencia))
        Timer2->start();
}

// Paints each column itself and so returns true in every case. The values come from the current
// record of the dataset, not from indice, so the dataset must stand on the row being painted. The
// save and restore pair keeps the pen changes out of the next cell.
bool TPrincipal::desenhaEmergencia(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice)
{
    db::DataSet& d = *PacientesEmergencia;
    const QRect celula = opcao.rect;
    const bool selecionada = opcao.state & QStyle::State_Selected;
    const QString coluna = DBGrid7->columns()[size_t(indice.column())]->fieldName;
    p->save();
    // Model rows count from 0 and FundoListrado from 1, hence the + 1: the first row is odd and
    // gets the stripe. Without Dados, the palette highlight and a light grey replace the
    // configured colours.
    p->fillRect(celula, selecionada ? (Dados ? Dados->CorSelecao : opcao.palette.highlight().color())
                                    : desenholistas::FundoListrado(indice.row() + 1, Dados ? Dados->CorDBGrid
                                                                                           : QColor(0xEC, 0xEC, 0xEC)));
    p->setPen(selecionada ? opcao.palette.highlightedText().color() : QColor(Qt::black));
    // Centres the picture: one of 16 by 16 starts 8 pixels to the left of and above the centre of
    // the cell.
    auto icone = [&](int indiceIcone) {
        const QPixmap figura = desenholistas::Icone(indiceIcone);
        p->drawPixmap(QRect(celula.center() - QPoint(figura.width() / 2, figura.height() / 2), figura.size()), figura);
    };
    auto texto = [&](const QString& t) {
        p->drawText(celula.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, t);
    };
    if (coluna == QLatin1String("ESTADO")) {
        icone(desenholistas::IconeEstado(d.field(QStringLiteral("ESTADO")).value()));
    } else if (coluna == QLatin1String("GRAVIDADE")) {
        // The whole cell in the class colour, the code in the same colour.
        const QColor cor = desenholistas::CorGravidade(d.field(QStringLiteral("GRAVIDADE")).asString());
        // Painted over the background above, so the class colour stays visible on a selected row
        // too.
        p->fillRect(celula, cor);
        p->setPen(cor);
        texto(d.field(QStringLiteral("GRAVIDADE")).asString());
    } else if (coluna == QLatin1String("CORONAVIRUS")) {
        const int i = desenholistas::IconeCoronavirus(d.field(QStringLiteral("CORONAVIRUS")).asString());
        if (i != desenholistas::SemIcone)
            icone(i);
        else
            texto(d.field(QStringLiteral("CORONAVIRUS")).asString());
    } else if (coluna == QLatin1String("PRESCRICAO")) {
        // Only marks that there is a note today; its text is not drawn.
        if (!d.field(QStringLiteral("PRESCRICAO")).isNull())
            icone(8);
    } else if (coluna == QLatin1String("CHAMADORPROF")) {
        const db::Field& chamado = d.field(QStringLiteral("CHAMADORPROF"));
        // A code made only of spaces counts as not called, like a null.
        icone(chamado.isNull() || chamado.asString().trimmed().isEmpty() ? 1 : 22);
    } else {
        // displayText applies the formats set in criaAbaEmergencia, such as hh:nn for HORA.
        texto(d.field(coluna).displayText());
    }
    p->restore();
    return true;
}

void TPrincipal::DBGrid7DblClick()
{
    db::DataSet& d = *PacientesEmergencia;
    // A double click on a closed or empty list has no row to choose from.
    if (!d.active() || d.isEmpty())
        return;
    EscolheAtendimento(EscolhaDaLinha(d, ListaAtendimento::Emergencia, QStringLiteral("A_NOME")));
}
