// "Consultório": today's outpatient attendances of the user's professional and the
// agenda of that professional on the shared appointments dataset.
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/ExceptionGuard.h"
#include "data/xGradeLista.h"
#include "workstation/xPrincipal.h"
#include "data/xPrincipalDesenho.h"

namespace {
namespace WS_UNIDADE {

// Counted from 0 in the SQL set by criaAbaConsultorio: SELECT, FROM, JOIN, then the WHERE at 3. A
// line added above it must move this number, or CondicoesAmbulatorio would overwrite the wrong
// line.
constexpr int LinhaCondicaoAmbulatorio = 3;
// The same kind of index, for the SQL of Dados->Marcacao: its WHERE has to stay on this line,
// because AbreAgenda replaces the line whole.
constexpr int LinhaCondicaoAgenda = 4;

// Midnight at the start of the day, used for both ends of the range in AbrePacientesAmbulatorio.
QDateTime inicioDoDia(const QDate& dia)
{
    return QDateTime(dia, QTime(0, 0));
}

// The whole years at the start of the age text of an appointment ("70", "70 Anos ...").
int anosDoTexto(const QString& idade)
{
    // Stops at the first character that is not a digit: "70 Anos" goes 7, then 7 * 10 + 0 = 70,
    // and ends at the blank. A text that is empty or starts with a letter gives 0.
    int anos = 0;
    for (const QChar c : idade.trimmed()) {
        if (!c.isDigit())
            break;
        anos = anos * 10 + c.digitValue();
    }
    return anos;
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds the page of the office: the attendance list with its dataset on top, the agenda on the
// shared Dados->Marcacao below. Nothing is opened here; the lists get their rows from
// RecarregaConsultorio and the filter handlers.
void TPrincipal::criaAbaConsultorio()
{
    using db::FieldKind;
    using db::FieldType;
    // Without Dados the dataset is made with no connection, so the page can still be built.
    PacientesAmbulatorio = new db::DataSet(Dados ? Dados->conexoes().Fatura : nullptr,
                                           Dados ? Dados->conexoes().TransFatura : nullptr, this);
    PacientesAmbulatorio->setObjectName(QStringLiteral("PacientesAmbulatorio"));
    // Each entry is one SQL line, and neighbouring literals without a comma form a single one. The
    // WHERE must therefore stay one entry, as it is replaced by its index.
    PacientesAmbulatorio->sql().setLines({
        "SELECT C1.ESTADO, C1.A_DATAFAT, CAST(C1.A_HORA AS TIME) AS \"CAST\", C1.CODIGOCPS, P.A_NOME, C1.MEDRESP, "
        "M.A_NOME AS A_NOME1, E.NOME, C1.CODIGOPAC, C1.PRIORIDADE, P.NASC, C1.CHAMADORPROF, P.MAE",
        "FROM CPS1 C1 INNER JOIN PACIENTE P ON (P.CODIGOPAC = C1.CODIGOPAC) INNER JOIN MEDICOS M ON (M.A_MEDICOS = C1.MEDRESP)",
        "INNER JOIN ESPECIALIDADE E ON (E.CODESP = C1.ESPECIALIDADE)",
        "WHERE C1.CODIGOPLA = 1 AND C1.MEDRESP = :MEDICO AND C1.A_DATAFAT >= :HOJE AND C1.A_DATAFAT < :AMANHA "
        "AND (C1.ESTADO <> 4 OR C1.ESTADO IS NULL) AND C1.DATASAIDA IS NULL",
        "ORDER BY C1.A_DATAFAT DESC, C1.PRIORIDADE DESC NULLS LAST, C1.A_HORA ASC",
    });
    // In these dataset masks mm is the month and nn the minutes, unlike the Qt masks of the date
    // fields below, where the month is MM.
    PacientesAmbulatorio->addField(QStringLiteral("A_DATAFAT"), FieldType::DateTime).displayFormat =
        QStringLiteral("dd/mm/yyyy");
    PacientesAmbulatorio->addField(QStringLiteral("CAST"), FieldType::Time).displayFormat = QStringLiteral("hh:nn");
    // Not part of the SELECT: its value is set for each row by PacientesAmbulatorioCalcFields, and
    // the "Prioridade" column shows it in place of the stored code.
    PacientesAmbulatorio->addField(QStringLiteral("PRIORIDADE1"), FieldType::String, 40, FieldKind::Calculated);
    PacientesAmbulatorio->onCalcFields = [this](db::DataSet& d) { PacientesAmbulatorioCalcFields(d); };
    xPacientesAmbulatorio = new db::DataSource(PacientesAmbulatorio, this);
    xPacientesAmbulatorio->setObjectName(QStringLiteral("xPacientesAmbulatorio"));

    CheckBox1 = new QCheckBox(QStringLiteral("Somente Atend. finalizados"), PaginaAmbulatorio);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    ui::connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    DBGrid8 = new TGradeLista("DBGrid8", PaginaAmbulatorio);
    DBGrid8->setDataSource(xPacientesAmbulatorio);
    // The field names must match the dataset's, since desenhaAmbulatorio looks each value up by
    // the column's field name.
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas8[] = {
        {"ESTADO", "Status", 44},     {"PRIORIDADE1", "Prioridade", 150}, {"A_DATAFAT", "Data", 76},
        {"CAST", "Hora", 44},         {"CODIGOCPS", "Atendimento", 76},   {"A_NOME", "Nome do Paciente", 250},
        {"A_NOME1", "Profissional", 180}, {"NOME", "Especialidade", 140},  {"CHAMADORPROF", "*", 24},
        {"MAE", "Mãe", 200},
    };
    for (const auto& c : colunas8)
        DBGrid8->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    // The whole cell is painted by the method, which returns true for every column.
    DBGrid8->desenhaCelula = [this](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
        return desenhaAmbulatorio(p, o, i);
    };
    DBGrid8->onDblClick = [this](ui::DBGrid&) { DBGrid8DblClick(); };
    DBGrid8->onCellClick = [this](ui::DBGrid&, const QModelIndex&) { DBGrid8CellClick(); };

    SpeedButton64 = new QPushButton(QStringLiteral("Todos"), PaginaAmbulatorio);
    SpeedButton64->setObjectName(QStringLiteral("SpeedButton64"));
    SpeedButton65 = new QPushButton(QStringLiteral("Manhã"), PaginaAmbulatorio);
    SpeedButton65->setObjectName(QStringLiteral("SpeedButton65"));
    SpeedButton66 = new QPushButton(QStringLiteral("Tarde"), PaginaAmbulatorio);
    SpeedButton66->setObjectName(QStringLiteral("SpeedButton66"));
    w_SoHoje = new QCheckBox(QStringLiteral("Seleção"), PaginaAmbulatorio);
    w_SoHoje->setObjectName(QStringLiteral("w_SoHoje"));
    ui::connect(SpeedButton64, &QPushButton::clicked, this, [this] { SpeedButton64Click(); });
    ui::connect(SpeedButton65, &QPushButton::clicked, this, [this] { SpeedButton65Click(); });
    ui::connect(SpeedButton66, &QPushButton::clicked, this, [this] { SpeedButton66Click(); });
    ui::connect(w_SoHoje, &QCheckBox::clicked, this, [this] { SpeedButton64Click(); });
    // The two date fields must already exist when this method runs. They start disabled and are
    // enabled with "Seleção".
    for (QDateEdit* d : {Atendimento1, Atendimento2}) {
        d->setToolTip(QStringLiteral("Ao sair do campo executa a consulta"));
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setEnabled(false);
        ui::connect(d, &QDateEdit::editingFinished, this, [this] { Atendimento1Exit(); });
    }

    DBGrid4 = new TGradeLista("DBGrid4", PaginaAmbulatorio);
    // The agenda belongs to Dados and is shared, so the grid is only attached to it; without Dados
    // it stays without a source.
    if (Dados)
        DBGrid4->setDataSource(Dados->xMarcacao);
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas4[] = {
        {"Contax", "nº", 30},       {"ESTADO", "Estado", 40},       {"DATA", "Data", 76},
        {"HORA", "Hora", 44},       {"STATUS", "Status", 44},       {"CODIGOPAC", "Cod. Pac.", 60},
        {"PACIENTE", "Paciente", 220}, {"IDADE", "Idade", 60},      {"A_NOME", "Nome Convênio", 150},
        {"CIDADE", "Cidade", 100},  {"TRABALHO", "Profissão", 100}, {"OBSERVACAO", "Observação", 100},
        {"SOLICITANTE", "Solicitante", 120},
    };
    // "Observação" alone gets a list of ready values to pick from.
    for (const auto& c : colunas4) {
        ui::GridColumn& coluna = DBGrid4->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
        if (QLatin1String(c.campo) == QLatin1String("OBSERVACAO"))
            coluna.pickList = {QStringLiteral("Consulta"), QStringLiteral("Revisão"), QStringLiteral("Procedimento")};
    }
    DBGrid4->desenhaCelula = [this](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
        return desenhaAgenda(p, o, i);
    };
    DBGrid4->onDblClick = [this](ui::DBGrid&) { DBGrid4DblClick(); };

    // A widget holds one layout at a time, so the old one has to go before the new one is
    // installed. Deleting it does not delete the widgets it arranged.
    delete PaginaAmbulatorio->layout();
    auto* layout = new QVBoxLayout(PaginaAmbulatorio);
    layout->setContentsMargins(0, 0, 0, 0);
    // The controls were created as children of the page; adding them to the layout of a group box
    // makes that box their parent.
    auto* ambulatorio = new QGroupBox(QStringLiteral("Ambulatório"), PaginaAmbulatorio);
    auto* a = new QVBoxLayout(ambulatorio);
    a->addWidget(CheckBox1);
    a->addWidget(DBGrid8, 1);
    auto* marcados = new QGroupBox(QStringLiteral("Pacientes Marcados"), PaginaAmbulatorio);
    auto* m = new QVBoxLayout(marcados);
    auto* filtros = new QHBoxLayout;
    // The casts give the braced list a single element type, which the loop needs.
    for (QWidget* w : {static_cast<QWidget*>(SpeedButton64), static_cast<QWidget*>(SpeedButton65),
                       static_cast<QWidget*>(SpeedButton66), static_cast<QWidget*>(w_SoHoje),
                       static_cast<QWidget*>(Atendimento1)})
        filtros->addWidget(w);
    filtros->addWidget(new QLabel(QStringLiteral("até"), marcados));
    filtros->addWidget(Atendimento2);
    filtros->addStretch(1);
    m->addLayout(filtros);
    m->addWidget(DBGrid4, 1);
    layout->addWidget(ambulatorio, 1);
    layout->addWidget(marcados, 1);
}

// Rewrites the WHERE line for the state of CheckBox1 and leaves the dataset closed. The caller has
// to open it again, as CheckBox1Click does.
void TPrincipal::CondicoesAmbulatorio()
{
    // Finished means ESTADO = 4. The other list needs the IS NULL test as well, because in SQL a
    // null compared with <> 4 is not true and such rows would drop out. Both texts use the same
    // three parameters, so they are bound the same way.
    const QString condicao =
        CheckBox1->isChecked()
            ? QStringLiteral("WHERE C1.CODIGOPLA = 1 AND C1.MEDRESP = :MEDICO AND C1.A_DATAFAT >= :HOJE "
                             "AND C1.A_DATAFAT < :AMANHA AND C1.ESTADO = 4")
            : QStringLiteral("WHERE C1.CODIGOPLA = 1 AND C1.MEDRESP = :MEDICO AND C1.A_DATAFAT >= :HOJE "
                             "AND C1.A_DATAFAT < :AMANHA AND (C1.ESTADO <> 4 OR C1.ESTADO IS NULL) "
                             "AND C1.DATASAIDA IS NULL");
    PacientesAmbulatorio->close();
    // The text is touched only when it differs, so an unchanged filter keeps the statement as it
    // was.
    if (PacientesAmbulatorio->sql().line(WS_UNIDADE::LinhaCondicaoAmbulatorio) != condicao)
        PacientesAmbulatorio->sql().setLine(WS_UNIDADE::LinhaCondicaoAmbulatorio, condicao);
}

// Opens the list for today and the user's professional, with whatever condition
// CondicoesAmbulatorio last left in the SQL. It closes first, so it also serves to read the rows
// again.
void TPrincipal::AbrePacientesAmbulatorio()
{
    db::DataSet& d = *PacientesAmbulatorio;
    d.close();
    const QDate hoje = QDate::currentDate();
    d.param(QStringLiteral("MEDICO")).setValue(Dados ? Dados->medicoatualsistema.toInt() : 0);
    // The day runs from its midnight up to, but without, the next one: an attendance at 23:59
    // today is in, one at 00:00 tomorrow is out. This holds also when A_DATAFAT carries a time.
    d.param(QStringLiteral("HOJE")).setValue(WS_UNIDADE::inicioDoDia(hoje));
    d.param(QStringLiteral("AMANHA")).setValue(WS_UNIDADE::inicioDoDia(hoje.addDays(1)));
    d.open();
}

// The order matters: the condition is exchanged on the closed dataset, then the parameters are set
// and it is opened.
void TPrincipal::CheckBox1Click()
{
    CondicoesAmbulatorio();
    AbrePacientesAmbulatorio();
}

// Runs as the dataset's onCalcFields, so it writes only the calculated field and leaves the stored
// PRIORIDADE alone.
void TPrincipal::PacientesAmbulatorioCalcFields(db::DataSet& d)
{
    d.field(QStringLiteral("PRIORIDADE1"))
        .setValue(NomePrioridadeAmbulatorio(d.field(QStringLiteral("PRIORIDADE")).asString()));
}

// Turns the stored priority code into its text. A code that is not in the table comes back
// unchanged, so an unforeseen value still shows, and an empty one stays empty.
QString TPrincipal::NomePrioridadeAmbulatorio(const QString& codigo)
{
    // The position is the code, from "0" to "15", so a new name goes at the end; one put in
    // between would rename all that follow.
    static const char* const nomes[] = {
        "Idoso>=80 anos", "Idoso",       "Criança<14 anos",            "Deficiente fisico",
        "Acamado",        "Dificuldade de locomoção", "Gestante",       "Oconlogico",
        "Outros",         "Morador de Rua", "Doença Psiquica e material", "Pessoa sob tutela de terceiros",
        "Retorno < 24h",  "ocorrência policial", "Samu",               "direto ao médico",
    };
    // The code is compared as text with no leading zeros or blanks: "7" finds a name, "07" is
    // returned as it stands.
    for (int i = 0; i < int(std::size(nomes)); ++i)
        if (codigo == QString::number(i))
            return QString::fromUtf8(nomes[i]);
    return codigo;
}

// Builds the agenda's WHERE from what triggered it and from "Seleção", then opens the shared
// appointments dataset. Each call writes the full condition, so nothing of an earlier filter is
// carried over.
void TPrincipal::AbreAgenda(GatilhoAgenda gatilho)
{
    if (!Dados)
        return;
    db::DataSet& m = *Dados->Marcacao;
    const bool selecao = w_SoHoje->isChecked();
    const QDate hoje = QDate::currentDate();
    // Both ends start as today, so a trigger that sets no dates but has an end shows today alone.
    QDate de = hoje, ate = hoje;   // the days, both included
    QString condicao = QStringLiteral("WHERE MARCACAO.A_MEDICOS = :A_MEDICOS AND MARCACAO.DATA >= :DE");
    bool comFim = true;
    switch (gatilho) {
    case GatilhoAgenda::Entrada:
        // On entry without "Seleção" there is no end: today and all later days appear. With it
        // checked the list is today only, as the date fields are not read for this trigger.
        comFim = selecao;
        break;
    case GatilhoAgenda::Todos:
    case GatilhoAgenda::Manha:
    case GatilhoAgenda::Tarde:
        if (selecao) {
            // The chosen dates are taken as they stand. With both on the same day the list is that
            // one day, since each end is included.
            de = Atendimento1->date();
            ate = Atendimento2->date();
        }
        break;
    }
    if (comFim)
        condicao += QStringLiteral(" AND MARCACAO.DATA <= :ATE");
    if (gatilho == GatilhoAgenda::Todos)
        condicao += QStringLiteral(" AND MARCACAO.PACIENTE IS NOT NULL");
    else if (gatilho == GatilhoAgenda::Manha)
        condicao += QStringLiteral(" AND MARCACAO.HORA < :HORA");
    else if (gatilho == GatilhoAgenda::Tarde)
        condicao += QStringLiteral(" AND MARCACAO.HORA > :HORA");
    // Closed before the SQL and the parameters change, and opened again at the end with both in
    // place.
    m.close();
    if (m.sql().line(WS_UNIDADE::LinhaCondicaoAgenda) != condicao)
        m.sql().setLine(WS_UNIDADE::LinhaCondicaoAgenda, condicao);
    m.param(QStringLiteral("A_MEDICOS")).setValue(Dados->medicoatualsistema.toInt());
    m.param(QStringLiteral("DE")).setValue(de);
    // ATE and HORA are set only when the condition above names them. These tests must stay in step
    // with the ones that build the text.
    if (comFim)
        m.param(QStringLiteral("ATE")).setValue(ate);
    // The limits meet at 13:00: an appointment at 13:00 is before 13:01 and counts as morning, one
    // at 13:01 is after 13:00 and counts as afternoon.
    if (gatilho == GatilhoAgenda::Manha)
        m.param(QStringLiteral("HORA")).setValue(QTime(13, 1));
    else if (gatilho == GatilhoAgenda::Tarde)
        m.param(QStringLiteral("HORA")).setValue(QTime(13, 0));
    m.open();
}

void TPrincipal::SpeedButton64Click()
{
    const bool selecao = w_SoHoje->isChecked();
    Atendimento1->setEnabled(selecao);
    Atendimento2->setEnabled(selecao);
    for (QPushButton* b : {SpeedButton64, SpeedButton65, SpeedButton66})
        b->setEnabled(!selecao);
    AbreAgenda(GatilhoAgenda::Todos);
}

void TPrincipal::SpeedButton65Click()
{
    AbreAgenda(GatilhoAgenda::Manha);
}

void TPrincipal::SpeedButton66Click()
{
    AbreAgenda(GatilhoAgenda::Tarde);
}

// Handles the end of editing in both date fields. Without "Seleção" the dates do not count, so the
// agenda is left as it is.
void TPrincipal::Atendimento1Exit()
{
    if (w_SoHoje->isChecked())
        AbreAgenda(GatilhoAgenda::Todos);
}

// Reads both lists again when the page comes back into view. The attendances keep the filter of
// CheckBox1, whose condition is still in the SQL, but a morning or afternoon choice is lost
// because the agenda is opened with the entry trigger.
void TPrincipal::RecarregaConsultorio()
{
    AbrePacientesAmbulatorio();
    AbreAgenda(GatilhoAgenda::Entrada);
}

void TPrincipal::DBGrid8CellClick()
{
    // The open test comes first, as isEmpty and the field reads need an open list.
    if (!Dados || !PacientesAmbulatorio->active() || PacientesAmbulatorio->isEmpty())
        return;
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active())
        return;
    // The agenda moves to the patient's first appointment; without one it stays.
    const QVariant paciente = PacientesAmbulatorio->field(QStringLiteral("CODIGOPAC")).value();
    // The place is noted before the search, because a failed locate is not relied on to leave the
    // row where it was. The bookmark is checked for validity before it is used.
    const db::Bookmark antes = m.bookmark();
    if (!m.locate(QStringLiteral("CODIGOPAC"), paciente) && m.bookmarkValid(antes))
        m.gotoBookmark(antes);
}

// A double click is what makes the row the current attendance; a single click moves only the
// agenda.
void TPrincipal::DBGrid8DblClick()
{
    db::DataSet& d = *PacientesAmbulatorio;
    if (!d.active() || d.isEmpty())
        return;
    EscolheAtendimento(EscolhaDaLinha(d, ListaAtendimento::Consultorio, QStringLiteral("A_NOME")));
}

// An appointment is not an attendance, so nothing is picked here. The patient's name is put into
// the search of the tab TabAntigos, where one can be chosen.
void TPrincipal::DBGrid4DblClick()
{
    if (!Dados || !Dados->Marcacao->active() || Dados->Marcacao->isEmpty())
        return;
    const QString nome = Dados->Marcacao->field(QStringLiteral("PACIENTE")).asString().trimmed();
    // A free slot has no name, and there is nothing to search for.
    if (nome.isEmpty())
        return;
    PageCtlPrincipal->setCurrentWidget(TabAntigos);
    w_Busca->setText(nome);
}

// Paints one cell of the attendance list. The values come from the dataset's current record and
// not from the index, so the dataset must stand on the row being painted.
bool TPrincipal::desenhaAmbulatorio(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice)
{
    db::DataSet& d = *PacientesAmbulatorio;
    const QRect celula = opcao.rect;
    const bool selecionada = opcao.state & QStyle::State_Selected;
    const QString coluna = DBGrid8->columns()[size_t(indice.column())]->fieldName;
    // Paired with the restore at the end, so pen changes do not reach the next cell. A return
    // added in between would have to restore as well.
    p->save();
    if (selecionada)
        p->fillRect(celula, opcao.palette.highlight());
    else
        p->fillRect(celula, (indice.row() + 1) % 2 == 1 ? QColor(0xBF, 0xE4, 0xF2) : opcao.palette.base().color());
    p->setPen(selecionada ? opcao.palette.highlightedText().color() : QColor(Qt::black));
    auto icone = [&](int indiceIcone) {
        const QPixmap figura = desenholistas::Icone(indiceIcone);
        // The icon keeps its own size and is centred by taking half its width and height from the
        // middle of the cell.
        p->drawPixmap(QRect(celula.center() - QPoint(figura.width() / 2, figura.height() / 2), figura.size()), figura);
    };
    if (coluna == QLatin1String("ESTADO")) {
        icone(desenholistas::IconeEstado(d.field(QStringLiteral("ESTADO")).value()));
    } else if (coluna == QLatin1String("CHAMADORPROF")) {
        const db::Field& chamado = d.field(QStringLiteral("CHAMADORPROF"));
        // An attendance not called yet, null or blank, gets icon 1; one with a caller gets icon
        // 22.
        icone(chamado.isNull() || chamado.asString().trimmed().isEmpty() ? 1 : 22);
    } else {
        p->drawText(celula.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                    d.field(coluna).displayText());
    }
    p->restore();
    return true;
}

// Chooses the icon for an appointment's status. A null status counts as 1, and any status without
// a special case is its own icon number.
int TPrincipal::IconeStatusAgenda(const QVariant& status, const QString& idade)
{
    const int s = status.isNull() ? 1 : status.toInt();
    // Status 2 or 5 changes to icon 7 from 65 years on: with status 2, "70 Anos" gives 7 and "64
    // Anos" stays 2. The age is the leading number of the text, whatever unit follows it.
    if ((s == 2 || s == 5) && WS_UNIDADE::anosDoTexto(idade) >= 65)
        return 7;
    return s;
}

// Paints one agenda cell in the colours kept in Dados. Like the attendance list, it reads the
// current record, so the shared dataset must be on the row being painted.
bool TPrincipal::desenhaAgenda(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice)
{
    db::DataSet& m = *Dados->Marcacao;
    const QRect celula = opcao.rect;
    const bool selecionada = opcao.state & QStyle::State_Selected;
    const QString coluna = DBGrid4->columns()[size_t(indice.column())]->fieldName;
    p->save();
    p->fillRect(celula, selecionada ? Dados->CorSelecao : desenholistas::FundoListrado(indice.row() + 1, Dados->CorDBGrid));
    p->setPen(selecionada ? opcao.palette.highlightedText().color() : QColor(Qt::black));
    if (coluna == QLatin1String("STATUS")) {
        // The icon is stretched to fill the cell here, while the attendance list draws its icons
        // in their own size.
        p->drawPixmap(celula, desenholistas::Icone(IconeStatusAgenda(m.field(QStringLiteral("STATUS")).value(),
                                                                      m.field(QStringLiteral("IDADE")).asString())));
    } else {
        p->drawText(celula.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                    m.field(coluna).displayText());
    }
    p->restore();
    return true;
}
