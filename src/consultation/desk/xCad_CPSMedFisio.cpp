// The "Fisioterapia" tab: the attendance's sessions, the day's agenda of one modality,
// copying sessions forward past weekends and holidays, the session control sheet and the
// period report.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xGanchosCuidados.h"
#include "consultation/xRelMarcacaoFisio.h"
#include "consultation/xSessoesFisio.h"
#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "data/xDataSetFatura.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// The parent owns the editor, so the pointers kept in d_ turn invalid when the page dies; the
// destroyed handler in ligaFisio clears them.
QDateEdit* dataFisio(QWidget* pai, const char* nome)
{
    auto* d = new QDateEdit(QDate::currentDate(), pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

QPushButton* botaoFisio(QWidget* pai, const char* nome, const QString& legenda, const QString& dica = {})
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    return b;
}

// The modality boxes list the name and the limit; the item's data is the modality's key.
void preencheModalidades(QComboBox* caixa, db::DataSet& modalidade)
{
    // The selection is remembered by key and not by position, since a refill can move rows. With
    // key 7 chosen on row 2, a new modality sorted ahead of it puts key 7 on row 3 and findData
    // finds it there. If the key is gone the first row is taken, and -1 is set when the list came
    // back empty.
    const QVariant atual = caixa->currentData();
    caixa->clear();
    // This walks the shared dataset itself and leaves it past its last row, so a caller can't
    // count on its position afterwards.
    for (modalidade.first(); !modalidade.eof(); modalidade.next())
        caixa->addItem(modalidade.field(QStringLiteral("NOME")).asString() + QStringLiteral("  ") +
                           modalidade.field(QStringLiteral("LIMITE")).asString(),
                       modalidade.field(QStringLiteral("INDICE")).value());
    const int i = caixa->findData(atual);
    caixa->setCurrentIndex(i >= 0 ? i : (caixa->count() > 0 ? 0 : -1));
}

// The parameters carry the same names as the fields copiaSessoesFisio gathers in its row map; a
// column added here must be added there too. INDICE is not listed, so a copy never carries the key
// of its source row.
const char* const kSqlCopiaSessao =
    "INSERT INTO CPSFISIO (CODIGOCPS, CRITICA, DATA2, HORAENTRADA, HORASAIDA, INTENSIDADE, MODALIDADE, STATUS, DATA) "
    "VALUES (:CODIGOCPS, :CRITICA, :DATA2, :HORAENTRADA, :HORASAIDA, :INTENSIDADE, :MODALIDADE, :STATUS, :DATA)";

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSMed::ligaFisio()
{
    using namespace WS_UNIDADE;
    d_->CPSFisio = DataSetFatura(dados_, this, "CPSFisio", {"select * from cpsfisio", "where codigocps = :codigocps",
                                                         "order by data, horaentrada, indice"});
    d_->CPSFisio->setUpdateTable(QStringLiteral("CPSFISIO"), QStringLiteral("INDICE"));
    d_->CPSFisio->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CPSFISIO"));
    d_->CPSFisio->setMasterSource(d_->xCPS1);
    dados_.RegistraChave(*d_->CPSFisio, QStringLiteral("INDICE"));
    // Created before the lookup below is tied to it, and it also feeds both modality boxes.
    d_->Modalidade = DataSetFatura(dados_, this, "Modalidade", {"select indice, nome, limite from modalidade", "order by nome"});
    {
        using enum db::FieldType;
        dados::declaraCampos(*d_->CPSFisio, {
            {"INDICE", Integer},
            {"CODIGOCPS", Integer, 0, dados::Obrigatorio},
            {"DATA", DateTime},
            {"HORAENTRADA", DateTime},
            {"HORASAIDA", DateTime},
            {"MODALIDADE", Integer, 0, dados::Obrigatorio},
            {"INTENSIDADE", String, 30},
            {"ModalidadeNome", String, 50, dados::DePesquisa},
        });
    }
    // ModalidadeNome is no column of CPSFISIO: it shows the NOME of the Modalidade row whose
    // INDICE equals the session's MODALIDADE. That is why tsFisioShow opens Modalidade before
    // CPSFisio.
    dados::ligaPesquisa(*d_->CPSFisio, "ModalidadeNome", *d_->Modalidade, "INDICE", "MODALIDADE", "NOME");
    db::Field& data = d_->CPSFisio->field(QStringLiteral("DATA"));
    data.displayFormat = QStringLiteral("dd/mm/yyyy");
    data.editMask = QStringLiteral("!99/99/0000;1;_");
    for (const char* hora : {"HORAENTRADA", "HORASAIDA"}) {
        db::Field& f = d_->CPSFisio->field(QLatin1String(hora));
        // In these formats mm is the month, as in DATA above, so the minutes are written nn.
        f.displayFormat = QStringLiteral("hh:nn");
        f.editMask = QStringLiteral("!90:00;1;_");
    }
    d_->CPSFisio->field(QStringLiteral("ModalidadeNome")).displayLabel = QStringLiteral("Modalidade");
    d_->CPSFisio->afterInsert = [this](db::DataSet& ds) { CPSFisioAfterInsert(ds); };
    d_->CPSFisio->afterPost = [this](db::DataSet& ds) { CPSFisioAfterPost(ds); };
    // A delete needs the same commit and reread as a post, so both events share one handler.
    d_->CPSFisio->afterDelete = [this](db::DataSet& ds) { CPSFisioAfterPost(ds); };
    // The agenda takes the sessions of every patient for one modality, not just those of the
    // current attendance. The day is a half-open range because DATA can hold a time of day, which
    // an equality test would miss. Both joins are inner, so a session without its attendance or
    // patient row does not appear.
    d_->AgendaFisio = DataSetFatura(dados_, this, "AgendaFisio", {
        "SELECT CPSFISIO.HORAENTRADA, CPSFISIO.HORASAIDA, CPSFISIO.INTENSIDADE, PACIENTE.A_NOME",
        "FROM CPSFISIO",
        "JOIN CPS1 ON (CPS1.CODIGOCPS = CPSFISIO.CODIGOCPS)",
        "JOIN PACIENTE ON (PACIENTE.CODIGOPAC = CPS1.CODIGOPAC)",
        "WHERE CPSFISIO.MODALIDADE = :MODALIDADE AND CPSFISIO.DATA >= :DIA AND CPSFISIO.DATA < :DIASEGUINTE",
        "ORDER BY CPSFISIO.HORAENTRADA",
    });
    for (const char* hora : {"HORAENTRADA", "HORASAIDA"})
        d_->AgendaFisio->addField(QLatin1String(hora), db::FieldType::DateTime).displayFormat = QStringLiteral("hh:nn");
    d_->xCPSFisio = FonteNomeada(d_->CPSFisio, this, "xCPSFisio");
    d_->xModalidade = FonteNomeada(d_->Modalidade, this, "xModalidade");
    d_->xAgendaFisio = FonteNomeada(d_->AgendaFisio, this, "xAgendaFisio");

    // The page.
    QWidget* p = d_->tsFisio;
    auto* grade = new QGridLayout;
    static_cast<QBoxLayout*>(p->layout())->addLayout(grade);
    d_->DBGrid6 = new ui::DBGrid(d_->xCPSFisio, p);
    d_->DBGrid6->setObjectName(QStringLiteral("DBGrid6"));
    for (const char* c : {"DATA", "HORAENTRADA", "HORASAIDA", "ModalidadeNome", "INTENSIDADE"})
        d_->DBGrid6->addColumn(QLatin1String(c));
    d_->DBGrid6->setEditingEnabled(true);
    d_->DBGrid8 = new ui::DBGrid(d_->xAgendaFisio, p);
    d_->DBGrid8->setObjectName(QStringLiteral("DBGrid8"));
    for (const char* c : {"HORAENTRADA", "HORASAIDA", "INTENSIDADE", "A_NOME"})
        d_->DBGrid8->addColumn(QLatin1String(c));
    // The agenda is a join of three tables with no update table set, so its grid only shows rows;
    // sessions are edited in DBGrid6.
    d_->DBGrid8->setGridReadOnly(true);
    grade->addWidget(d_->DBGrid6, 1, 0);
    grade->addWidget(d_->DBGrid8, 1, 1);

    auto* sessoes = new QHBoxLayout;
    grade->addLayout(sessoes, 0, 0);
    d_->SpeedButton39 = botaoFisio(p, "SpeedButton39", QStringLiteral("Duplicar"), QStringLiteral("Duplicar um Item"));
    d_->SpeedButton42 = botaoFisio(p, "SpeedButton42", QStringLiteral("Duplicar Todos"),
                               QStringLiteral("Duplicar todos os aparelhos"));
    d_->SpeedButton40 = botaoFisio(p, "SpeedButton40", QStringLiteral("Excluir"), QStringLiteral("Excluir Item"));
    d_->BitBtn15 = botaoFisio(p, "BitBtn15", QStringLiteral("Imprimir"));
    d_->CheckBoxFisioDireto = new QCheckBox(QStringLiteral("Direto p/ Impressora"), p);
    d_->CheckBoxFisioDireto->setObjectName(QStringLiteral("CheckBoxFisioDireto"));
    d_->CheckBoxFisioDireto->setToolTip(QStringLiteral("Direto p/ Impressora"));
    for (QWidget* w : std::initializer_list<QWidget*>{d_->SpeedButton39, d_->SpeedButton42, d_->SpeedButton40, d_->BitBtn15,
                                                      d_->CheckBoxFisioDireto})
        sessoes->addWidget(w);
    sessoes->addStretch();

    auto* agenda = new QHBoxLayout;
    grade->addLayout(agenda, 0, 1);
    d_->w_DataFisio = dataFisio(p, "w_DataFisio");
    d_->w_Modalidade = new QComboBox(p);
    d_->w_Modalidade->setObjectName(QStringLiteral("w_Modalidade"));
    d_->w_Modalidade->setMaxVisibleItems(12);
    d_->QtdeMaxFisio = new QLineEdit(p);
    d_->QtdeMaxFisio->setObjectName(QStringLiteral("QtdeMaxFisio"));
    d_->QtdeMaxFisio->setReadOnly(true);
    d_->QtdeMaxFisio->setMaximumWidth(60);
    agenda->addWidget(d_->w_DataFisio);
    agenda->addWidget(d_->w_Modalidade, 1);
    agenda->addWidget(d_->QtdeMaxFisio);

    auto* relatorio = new QHBoxLayout;
    static_cast<QBoxLayout*>(p->layout())->addLayout(relatorio);
    d_->InicioFisio = dataFisio(p, "InicioFisio");
    d_->FimFisio = dataFisio(p, "FimFisio");
    d_->CheckBox9 = new QCheckBox(QStringLiteral("Modadlidade"), p);
    d_->CheckBox9->setObjectName(QStringLiteral("CheckBox9"));
    d_->DBLookupComboBox3 = new QComboBox(p);
    d_->DBLookupComboBox3->setObjectName(QStringLiteral("DBLookupComboBox3"));
    d_->DBLookupComboBox3->setMaxVisibleItems(12);
    d_->BitBtn16 = botaoFisio(p, "BitBtn16", QStringLiteral("Relatório"), QStringLiteral("Relatório de Controle de Sessões"));
    for (QWidget* w : std::initializer_list<QWidget*>{d_->InicioFisio, d_->FimFisio, d_->CheckBox9, d_->DBLookupComboBox3, d_->BitBtn16})
        relatorio->addWidget(w);
    relatorio->addStretch();

    // The page takes its components with it when the settings remove it.
    connect(p, &QObject::destroyed, this, [this] {
        // Pointers into the page must be listed here when a component is added, or they would
        // dangle after the page goes. tsFisioShow and w_ModalidadeClick rely on the null values to
        // leave early.
        d_->DBGrid6 = d_->DBGrid8 = nullptr;
        d_->w_DataFisio = d_->InicioFisio = d_->FimFisio = nullptr;
        d_->w_Modalidade = d_->DBLookupComboBox3 = nullptr;
        d_->QtdeMaxFisio = nullptr;
        d_->CheckBox9 = d_->CheckBoxFisioDireto = nullptr;
        d_->BitBtn15 = d_->BitBtn16 = d_->SpeedButton39 = d_->SpeedButton40 = d_->SpeedButton42 = nullptr;
    });

    ui::connect(d_->SpeedButton39, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButton39Click);
    ui::connect(d_->SpeedButton42, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButton42Click);
    ui::connect(d_->SpeedButton40, &QPushButton::clicked, this, &TCad_CPSMed::SpeedButton40Click);
    ui::connect(d_->BitBtn15, &QPushButton::clicked, this, &TCad_CPSMed::BitBtn15Click);
    ui::connect(d_->BitBtn16, &QPushButton::clicked, this, &TCad_CPSMed::BitBtn16Click);
    // QComboBox::activated fires for the user's choice only, so the refill in preencheModalidades
    // does not run the agenda query; tsFisioShow asks for it itself.
    connect(d_->w_Modalidade, &QComboBox::activated, this, ui::guard([this] { w_ModalidadeClick(); }));
    // dateChanged also fires when code sets the date. The test for an open agenda keeps the reset
    // to today in tsFisioShow from querying before the modalities are loaded.
    connect(d_->w_DataFisio, &QDateEdit::dateChanged, this, ui::guard([this] {
                if (d_->AgendaFisio->active())
                    w_ModalidadeClick();
            }));
    // The sheet is printed by a hook, and without one the button stays disabled. tsFisioShow tests
    // again, so a hook set after this point is still picked up.
    d_->BitBtn15->setEnabled(bool(ImprimeFichaCPSFisio()));
}

// Runs whenever the tab comes up and rereads the modalities and the sessions. The order matters:
// the modalities are opened first because the boxes, the lookup column of the sessions and the
// limit shown by w_ModalidadeClick all read them.
void TCad_CPSMed::tsFisioShow()
{
    using namespace WS_UNIDADE;
    if (!d_->w_DataFisio)
        return;
    // Closed sessions mean a first visit or a return after tsFisioHide, and then the three dates
    // go back to today. If the dataset is still open, the dates the user picked stay.
    if (!d_->CPSFisio->active()) {
        const QDate hoje = QDate::currentDate();
        for (QDateEdit* d : {d_->w_DataFisio, d_->InicioFisio, d_->FimFisio})
            d->setDate(hoje);
    }
    d_->Modalidade->close();
    d_->Modalidade->open();
    preencheModalidades(d_->w_Modalidade, *d_->Modalidade);
    preencheModalidades(d_->DBLookupComboBox3, *d_->Modalidade);
    d_->CPSFisio->close();
    d_->CPSFisio->open();
    if (!d_->AgendaFisio->active())
        w_ModalidadeClick();
    d_->BitBtn15->setEnabled(bool(ImprimeFichaCPSFisio()));
}

// Besides releasing the queries, the closed state is a signal: tsFisioShow reads it to reset the
// dates and to run the agenda again.
void TCad_CPSMed::tsFisioHide()
{
    d_->AgendaFisio->close();
    d_->Modalidade->close();
    d_->CPSFisio->close();
}

// Rebuilds the agenda from the day and the modality on screen. It serves the user's choice, a
// changed date and the first showing of the tab.
void TCad_CPSMed::w_ModalidadeClick()
{
    if (!d_->w_Modalidade)
        return;
    d_->AgendaFisio->close();
    const QDate dia = d_->w_DataFisio->date();
    d_->AgendaFisio->param(QStringLiteral("MODALIDADE")).setValue(d_->w_Modalidade->currentData());
    // For 10/03 the range runs from 10/03 00:00 up to but not including 11/03 00:00: a session
    // stored at 10/03 14:30 is in, one stored at 11/03 00:00 belongs to the next day.
    d_->AgendaFisio->param(QStringLiteral("DIA")).setValue(QDateTime(dia, QTime(0, 0)));
    d_->AgendaFisio->param(QStringLiteral("DIASEGUINTE")).setValue(QDateTime(dia.addDays(1), QTime(0, 0)));
    d_->AgendaFisio->open();
    // The limit is looked up by key in the loaded modalities, without another query. With
    // Modalidade closed, or no limit recorded, the box is left blank rather than showing 0. It is
    // for information: nothing in this method compares it with the rows found.
    const QVariant limite = d_->Modalidade->active()
                                ? d_->Modalidade->lookup(QStringLiteral("INDICE"), d_->w_Modalidade->currentData(),
                                                     QStringLiteral("LIMITE"))
                                : QVariant();
    d_->QtdeMaxFisio->setText(limite.isNull() ? QString() : limite.toString());
}

// Ties a new session to the attendance open on the desk. Without one the field gets an empty
// value, although ligaFisio declares it as required.
void TCad_CPSMed::CPSFisioAfterInsert(db::DataSet& ds)
{
    db::DataSet& cps1 = *dados_.CPS1;
    ds.field(QStringLiteral("CODIGOCPS"))
        .setValue(cps1.active() && !cps1.isEmpty() ? cps1.field(QStringLiteral("CODIGOCPS")).value() : QVariant());
}

// Commits first and then rereads, so the grid shows what is stored, in the order of the query. The
// cursor ends on the last row and not on the one just posted: after changing a session of 05/03
// while the latest is 20/03, the current row is that of 20/03. Code that posts must not expect to
// stay on its row.
void TCad_CPSMed::CPSFisioAfterPost(db::DataSet& ds)
{
    if (db::Transaction* tr = ds.transaction())
        tr->commitWork();
    ds.close();
    ds.open();
    ds.last();
}

void TCad_CPSMed::SpeedButton39Click()
{
    copiaSessoesFisio(false);
}

void TCad_CPSMed::SpeedButton42Click()
{
    copiaSessoesFisio(true);
}

// Asks for the interval in days and the number of copies, takes the source rows into memory, then
// inserts the copies by SQL, past the dataset and its events. With todas false only the current
// row is a source.
void TCad_CPSMed::copiaSessoesFisio(bool todas)
{
    using namespace WS_UNIDADE;
    // Cancelling or leaving either question blank ends quietly; only an answer that was given and
    // can't be used brings the warning.
    const std::optional<QString> intervalo =
        ui::Dialogs::inputQuery(QStringLiteral("Intervalo de sessões"), QStringLiteral("Intervalo"));
    if (!intervalo || intervalo->trimmed().isEmpty())
        return;
    const std::optional<QString> quantidade =
        ui::Dialogs::inputQuery(QStringLiteral("Quantidade de sessões"), QStringLiteral("Qtde"));
    if (!quantidade || quantidade->trimmed().isEmpty())
        return;
    bool ok1 = false, ok2 = false;
    const int dias = intervalo->trimmed().toInt(&ok1);
    const int copias = quantidade->trimmed().toInt(&ok2);
    // Both must be whole numbers above zero. " 7 " passes because it is trimmed, while "0", "-3"
    // and "2,5" are refused.
    if (!ok1 || !ok2 || dias <= 0 || copias <= 0) {
        ui::Dialogs::warning(QStringLiteral("Dados inválidos. Impossível copiar"));
        return;
    }
    if (!d_->CPSFisio->active() || d_->CPSFisio->isEmpty())
        return;

    // The sources: the current row, or every row of the attendance.
    QList<QVariantMap> origens;
    // Copies the row by value, keyed by parameter name, so that the inserts no longer depend on
    // the dataset's cursor.
    const auto linha = [this] {
        QVariantMap v;
        for (const char* c : {"CODIGOCPS", "CRITICA", "DATA2", "HORAENTRADA", "HORASAIDA", "INTENSIDADE", "MODALIDADE",
                               "STATUS", "DATA"})
            v.insert(QLatin1String(c), d_->CPSFisio->field(QLatin1String(c)).value());
        return v;
    };
    if (todas) {
        d_->CPSFisio->last();
        for (d_->CPSFisio->first(); !d_->CPSFisio->eof(); d_->CPSFisio->next())
            origens << linha();
        d_->CPSFisio->last();
    } else {
        origens << linha();
    }

    db::Database& banco = *dados_.conexoes().Fatura;
    db::Transaction* tr = dados_.conexoes().TransFatura;
    // Tells whether a day is a holiday, by the same half-open range as the agenda, so an A_DATA
    // with a time still counts. It is handed to DiasCopiaSessao, and each call costs a query.
    const auto feriado = [&](const QDate& d) {
        return db::scalar(banco, QStringLiteral("SELECT COUNT(*) FROM FERIADO WHERE A_DATA >= :DIA AND A_DATA < :SEGUINTE"),
                          {{QStringLiteral("DIA"), QDateTime(d, QTime(0, 0))},
                           {QStringLiteral("SEGUINTE"), QDateTime(d.addDays(1), QTime(0, 0))}},
                          tr)
                   .toInt() > 0;
    };
    try {
        // Each session walks its own days: its weekends and holidays are its own.
        for (const QVariantMap& o : origens) {
            const QDateTime origem = o.value(QStringLiteral("DATA")).toDateTime();
            for (const QDate& d : DiasCopiaSessao(origem.date(), dias, copias, feriado)) {
                QVariantMap v = o;
                // Only the date changes; the time of day in DATA is kept. A source of 04/03 08:00
                // copied to 11/03 becomes 11/03 08:00, and HORAENTRADA, HORASAIDA and the rest go
                // over as they are.
                v.insert(QStringLiteral("DATA"), QDateTime(d, origem.time()));
                dados_.ExecutaSQL(QString::fromLatin1(kSqlCopiaSessao), v);
            }
        }
    } catch (const db::Abort&) {
        // This clause must stay ahead of the general one, as handlers are tried in order.
        // Rethrowing also leaves before the commit and the reread below.
        throw;
    } catch (const std::exception&) {
        ui::Dialogs::warning(QStringLiteral("Dados inválidos. Impossível copiar"));
    }
    if (tr)
        tr->commitWork();
    // The copies were inserted by SQL, so the dataset learns of them only when it is read again.
    d_->CPSFisio->close();
    d_->CPSFisio->open();
}

void TCad_CPSMed::SpeedButton40Click()
{
    // The delete fires afterDelete, so the commit and the reread come from CPSFisioAfterPost and
    // need no code here.
    if (d_->CPSFisio->active() && !d_->CPSFisio->isEmpty())
        d_->CPSFisio->remove();
}

void TCad_CPSMed::BitBtn15Click()
{
    if (!ImprimeFichaCPSFisio() || !d_->CPSFisio->active())
        return;
    // The sheet prints the attendance's health plan.
    db::DataSet& cps1 = *dados_.CPS1;
    // The plan dataset is moved only when it is closed, empty or on another plan, which spares a
    // query when it already stands on the right one.
    if (dados_.Convenio && cps1.active() && !cps1.isEmpty()) {
        const QVariant plano = cps1.field(QStringLiteral("CONVENIO")).value();
        if (!dados_.Convenio->active() || dados_.Convenio->isEmpty() ||
            dados_.Convenio->field(QStringLiteral("CONVENIO")).value() != plano)
            dados_.PosicionaNaChave(*dados_.Convenio, plano);
    }
    QList<SessaoFisio> sessoes;
    // The walk below moves the grid's own cursor, so the user's row is marked first and the
    // controls are kept from following each step.
    const db::Bookmark marca = d_->CPSFisio->bookmark();
    d_->CPSFisio->disableControls();
    for (d_->CPSFisio->first(); !d_->CPSFisio->eof(); d_->CPSFisio->next())
        sessoes << SessaoFisio{d_->CPSFisio->field(QStringLiteral("DATA")).asDate(),
                               d_->CPSFisio->field(QStringLiteral("HORAENTRADA")).asTime(),
                               d_->CPSFisio->field(QStringLiteral("HORASAIDA")).asTime(),
                               d_->CPSFisio->field(QStringLiteral("ModalidadeNome")).asString(),
                               d_->CPSFisio->field(QStringLiteral("INTENSIDADE")).asString()};
    if (d_->CPSFisio->bookmarkValid(marca))
        d_->CPSFisio->gotoBookmark(marca);
    d_->CPSFisio->enableControls();
    // The hook gets finished lines and the choice of going straight to the printer; a missing
    // check box counts as not ticked.
    ImprimeFichaCPSFisio()(LinhasFichaFisio(sessoes), d_->CheckBoxFisioDireto && d_->CheckBoxFisioDireto->isChecked());
}

void TCad_CPSMed::BitBtn16Click()
{
    // The report object is built on the first click and kept, so later clicks only prepare it
    // again.
    if (!d_->RelMarcacaoFisio)
        d_->RelMarcacaoFisio = std::make_shared<TRelMarcacaoFisio>(dados_);
    // Left without a value unless the box is ticked and a modality is selected. Ticked with the
    // item of key 4 it holds 4; unticked it stays empty whatever the list shows.
    std::optional<int> modalidade;
    if (d_->CheckBox9->isChecked() && d_->DBLookupComboBox3->currentIndex() >= 0)
        modalidade = d_->DBLookupComboBox3->currentData().toInt();
    d_->RelMarcacaoFisio->Prepara(d_->InicioFisio->date(), d_->FimFisio->date(), modalidade);
    d_->RelMarcacaoFisio->preview();
}
