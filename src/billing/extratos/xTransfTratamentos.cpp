/*
 * Lists, moves and redates the items of one account that fall in a time window, for whichever
 * table the Variante names. Showing the dialog empties the list and rereads the periods of CPS, so
 * the opener sets CPS before that. "Atualizar" fills Itens, on which the date and hour changes
 * then work row by row, while "Transferir" hands the window itself to a stored procedure. Each
 * change is committed on the shared TransFatura transaction before reabreItensDoRegistro rereads
 * the record's own dataset.
 */
#include "billing/extratos/xTransfTratamentos.h"
#include "billing/pricing/xGuardasConta.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// The placeholder day of the stored times of day.
const QDate kDiaDaHora(1899, 12, 30);

QDateEdit* novaData(QWidget* dono)
{
    auto* d = new QDateEdit(dono);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

QTimeEdit* novaHora(QWidget* dono, const QTime& hora, const QString& formato)
{
    auto* h = new QTimeEdit(dono);
    h->setDisplayFormat(formato);
    h->setTime(hora);
    return h;
}

}  // namespace WS_UNIDADE
}  // namespace

TTransfTratamentos::TTransfTratamentos(const Variante& variante, QWidget* parent) : QDialog(parent), v_(variante)
{
    namespace u = WS_UNIDADE;
    setObjectName(QString::fromLatin1(v_.objeto));
    setWindowTitle(v_.titulo);
    auto* raiz = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    w_Tratamento1 = new QComboBox(this);
    w_Tratamento2 = new QComboBox(this);
    f->addRow(QStringLiteral("De"), w_Tratamento1);
    f->addRow(QStringLiteral("Para"), w_Tratamento2);
    w_dataInicio = u::novaData(this);
    w_Hora1 = u::novaHora(this, QTime(0, 0), QStringLiteral("HH:mm"));
    w_dataFim = u::novaData(this);
    w_Hora2 = u::novaHora(this, QTime(23, 59), QStringLiteral("HH:mm"));
    auto* inicio = new QHBoxLayout;
    inicio->addWidget(w_dataInicio);
    inicio->addWidget(w_Hora1);
    auto* fim = new QHBoxLayout;
    fim->addWidget(w_dataFim);
    fim->addWidget(w_Hora2);
    f->addRow(QStringLiteral("Inicio"), inicio);
    f->addRow(QStringLiteral("Final"), fim);
    raiz->addLayout(f);

    Itens = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, this);
    if (v_.editaLista) {
        // Only the date goes back to the row; a row may also be deleted.
        Itens->modifySql().setText(QStringLiteral("UPDATE ") + v_.tabela +
                                   QStringLiteral(" SET A_DATA = :A_DATA WHERE INTER3NO = :OLD_INTER3NO"));
        Itens->deleteSql().setText(QStringLiteral("DELETE FROM ") + v_.tabela +
                                   QStringLiteral(" WHERE INTER3NO = :OLD_INTER3NO"));
        // Runs after a cell edit or a row deletion in the grid. The commit covers whatever is
        // pending on TransFatura, not just this row, and comes before the reopening so that the
        // record reads the stored state. The virtual call is made only later, from these events,
        // as the derived class does not exist yet during this constructor.
        const auto grava = [this](db::DataSet&) {
            Dados->conexoes().TransFatura->commitWork();
            reabreItensDoRegistro();
        };
        Itens->afterPost = grava;
        Itens->afterDelete = grava;
        // The lock is set again at each opening. The update statement writes A_DATA alone, so an
        // edit accepted in another column would be lost.
        Itens->afterOpen = [](db::DataSet& ds) {
            for (const auto& campo : ds.fields())
                campo->readOnly = campo->fieldName() != QLatin1String("A_DATA");
        };
    }
    fonte_ = std::make_unique<db::DataSource>(Itens);
    DBGrid1 = new ui::DBGrid(fonte_.get(), this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGridReadOnly(!v_.editaLista);
    raiz->addWidget(DBGrid1);

    GrupoData = new QGroupBox(QStringLiteral("Mudar Data"), this);
    auto* gd = new QHBoxLayout(GrupoData);
    DataNova = u::novaData(GrupoData);
    MudarData = new QPushButton(QStringLiteral("Mudar"), GrupoData);
    gd->addWidget(DataNova);
    gd->addWidget(MudarData);
    GrupoHora = new QGroupBox(QStringLiteral("Mudar Hora"), this);
    auto* gh = new QHBoxLayout(GrupoHora);
    HoraNova = u::novaHora(GrupoHora, QTime(0, 0), v_.horaComSegundos ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
    MudarHora = new QPushButton(QStringLiteral("Mudar"), GrupoHora);
    gh->addWidget(HoraNova);
    gh->addWidget(MudarHora);
    auto* mudancas = new QHBoxLayout;
    mudancas->addWidget(GrupoData);
    mudancas->addWidget(GrupoHora);
    raiz->addLayout(mudancas);

    auto* botoes = new QHBoxLayout;
    Atualizar = new QPushButton(QStringLiteral("Atualizar"), this);
    Transferir = new QPushButton(QStringLiteral("&Transferir"), this);
    Cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    // Qt makes the push buttons of a dialog auto-default; turning that off keeps Enter in a date
    // or time field from pressing one of these three.
    for (QPushButton* b : {Atualizar, Transferir, Cancelar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);

    connect(Atualizar, &QPushButton::clicked, this, &TTransfTratamentos::AtualizarClick);
    connect(Transferir, &QPushButton::clicked, this, &TTransfTratamentos::TransferirClick);
    connect(Cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(MudarData, &QPushButton::clicked, this, &TTransfTratamentos::MudarDataClick);
    connect(MudarHora, &QPushButton::clicked, this, &TTransfTratamentos::MudarHoraClick);

    // Both change groups appear only when the parameter is exactly "S". This is decided once, at
    // construction, whereas FormActivate reads the parameter again for the source list.
    const bool mudar = ValorParametro(v_.parametroMudar) == QLatin1String("S");
    GrupoData->setVisible(mudar);
    GrupoHora->setVisible(mudar);
    w_dataInicio->setDate(Dados->CPS1->field(QStringLiteral("A_DATAFAT")).asDateTime().date());
    w_dataFim->setDate(QDate::currentDate());
    DataNova->setDate(QDate::currentDate());
}

// Defined here because the header only forward-declares db::DataSource, and the unique_ptr needs
// the complete type to delete it.
TTransfTratamentos::~TTransfTratamentos() = default;

void TTransfTratamentos::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each showing starts with an empty list, until "Atualizar".
    Itens->close();
    atualizada_ = false;
    FormActivate();
}

void TTransfTratamentos::FormActivate()
{
    const bool todos = ValorParametro(v_.parametroMudar) == QLatin1String("S");
    preencheTratamentos(w_Tratamento1, v_.origemSoSemDataDia && !todos);
    // The target list offers only periods without A_DATADIA, whatever the parameter says; the
    // parameter can widen the source list alone.
    preencheTratamentos(w_Tratamento2, true);
}

void TTransfTratamentos::preencheTratamentos(QComboBox* lista, bool soSemDataDia)
{
    // The choice is remembered by treatment code, not by position, because the rows may differ
    // after the reading. With 20 chosen, a new list 10, 20 selects index 1, a list 10, 30 falls
    // back to index 0, and an empty list gives -1.
    const QVariant escolhido = lista->currentData();
    lista->clear();
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT I.TRATAMENTO, T.NOME FROM INTER2 I INNER JOIN TRATAMENTO T ON (T.TRATAMENTO = I.TRATAMENTO) "
                            "WHERE I.CODIGOINT = :CODIGOCPS") +
             (soSemDataDia ? QStringLiteral(" AND I.A_DATADIA IS NULL") : QString()) +
             QStringLiteral(" ORDER BY I.INTER2NO"));
    q.param(QStringLiteral("CODIGOCPS")).setValue(CPS);
    q.execute();
    while (q.next())
        lista->addItem(q.value(1).toString().trimmed(), q.value(0));
    const int i = lista->findData(escolhido);
    lista->setCurrentIndex(i >= 0 ? i : (lista->count() > 0 ? 0 : -1));
}

QDateTime TTransfTratamentos::InicioJanela() const
{
    const QTime h = w_Hora1->time();
    return QDateTime(w_dataInicio->date(), QTime(h.hour(), h.minute(), 0));
}

QDateTime TTransfTratamentos::FimJanela() const
{
    const QTime h = w_Hora2->time();
    // The end includes its whole minute: 14:30 becomes 14:30:59.999, so an item at 14:30:45 is
    // inside and one at 14:31:00 is not.
    return QDateTime(w_dataFim->date(), QTime(h.hour(), h.minute(), 59, 999));
}

void TTransfTratamentos::AtualizarClick()
{
    Itens->close();
    // Date and hour are stored apart, so the casts take the day from A_DATA and the time from
    // A_HORA and add them: 10/03 with 08:15 is compared as 10/03 08:15. An item without an hour
    // counts as midnight, hence it falls out of a window that starts at 00:01 of its day.
    Itens->sql().setText(v_.selectItens +
                         QStringLiteral(" WHERE I.CODIGOINT = :CODIGOCPS AND I.TRATAMENTO = :TRATAMENTO"
                                        " AND CAST(I.A_DATA AS DATE) + CAST(COALESCE(I.A_HORA, TIMESTAMP '1899-12-30 00:00:00') AS TIME)"
                                        " BETWEEN :INICIO AND :FIM ORDER BY I.INTER3NO"));
    Itens->param(QStringLiteral("CODIGOCPS")).setValue(CPS);
    Itens->param(QStringLiteral("TRATAMENTO")).setValue(w_Tratamento1->currentData());
    Itens->param(QStringLiteral("INICIO")).setValue(InicioJanela());
    Itens->param(QStringLiteral("FIM")).setValue(FimJanela());
    Itens->open();
    atualizada_ = true;
}

// Only answers; the message is shown by TransferirClick. A FATURANO that is null or 0 counts as
// open, and one closed row of the period is enough to refuse it.
bool TTransfTratamentos::contaFechada(int tratamento)
{
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM INTER2 WHERE CODIGOINT = :CODIGOCPS AND TRATAMENTO = :TRATAMENTO "
                            "AND COALESCE(FATURANO, 0) <> 0"));
    q.param(QStringLiteral("CODIGOCPS")).setValue(CPS);
    q.param(QStringLiteral("TRATAMENTO")).setValue(tratamento);
    return q.scalar().toInt() > 0;
}

void TTransfTratamentos::TransferirClick()
{
    // For the variant that requires a list, a click without a refreshed, non-empty one closes the
    // dialog and calls no procedure.
    if (v_.exigeLista && (!atualizada_ || !Itens->active() || Itens->isEmpty())) {
        accept();
        return;
    }
    const int origem = w_Tratamento1->currentData().toInt();
    const int destino = w_Tratamento2->currentData().toInt();
    if (contaFechada(origem) || contaFechada(destino)) {
        conta::AvisaContaEnviada();
        return;
    }
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // The procedure is read like a table and returns the number of items moved. It receives the
    // periods and window as the fields stand now, not the listed rows, so a window altered after
    // "Atualizar" is the one that counts. The placeholder :USUARIO exists only with comUsuario,
    // which is why its binding below has the same condition.
    q.setSql(QStringLiteral("SELECT RESULTADO FROM ") + v_.procedimento +
             QStringLiteral("(:CODIGOCPS, :TRATAMENTO1, :TRATAMENTO2, :INICIO, :FIM") +
             (v_.comUsuario ? QStringLiteral(", :USUARIO)") : QStringLiteral(")")));
    q.param(QStringLiteral("CODIGOCPS")).setValue(CPS);
    q.param(QStringLiteral("TRATAMENTO1")).setValue(origem);
    q.param(QStringLiteral("TRATAMENTO2")).setValue(destino);
    q.param(QStringLiteral("INICIO")).setValue(InicioJanela());
    q.param(QStringLiteral("FIM")).setValue(FimJanela());
    if (v_.comUsuario)
        q.param(QStringLiteral("USUARIO")).setValue(Dados->UsuarioLogado());
    const int movidos = q.scalar().toInt();
    // Committed before the messages, so that the transaction does not wait for the user to close
    // them.
    Dados->conexoes().TransFatura->commitWork();
    if (movidos > 0 && !v_.sucesso.isEmpty())
        ui::Dialogs::information(v_.sucesso);
    else if (movidos == 0 && !v_.vazio.isEmpty())
        ui::Dialogs::information(v_.vazio);
    Itens->close();
    atualizada_ = false;
    reabreItensDoRegistro();
    accept();
}

void TTransfTratamentos::mudaColuna(const QString& coluna, const QDateTime& valor, bool soHora)
{
    db::DataSet& lista = *Itens;
    // A list not refreshed is the state the user must correct: the dataset reports it.
    lista.first();
    {
        // The block bounds the unit of work: it ends before the list is closed and the record
        // reopened, and an exception in the loop leaves it without reaching commit.
        db::UnitOfWork unidade(*Dados->conexoes().TransFatura);
        db::Statement u(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        // A column name cannot be a bound parameter, so it is joined into the text; the two
        // callers pass the constants A_DATA and A_HORA.
        u.setSql(QStringLiteral("UPDATE ") + v_.tabela + QStringLiteral(" SET ") + coluna +
                 QStringLiteral(" = :VALOR WHERE INTER3NO = :INTER3NO"));
        for (; !lista.eof(); lista.next()) {
            const QDateTime atual = lista.field(coluna).asDateTime();
            // Only the half that matters is compared. A row dated 10/03 08:00 already equals a new
            // date of 10/03 00:00 and is skipped, keeping its stored time part.
            const bool igual = soHora ? atual.time() == valor.time() : atual.date() == valor.date();
            if (igual)
                continue;
            u.param(QStringLiteral("VALOR")).setValue(valor);
            u.param(QStringLiteral("INTER3NO")).setValue(lista.field(QStringLiteral("INTER3NO")).value());
            u.execute();
        }
        unidade.commit();
    }
    // The list still holds the old values, so it is dropped rather than shown again.
    lista.close();
    atualizada_ = false;
    reabreItensDoRegistro();
    accept();
}

void TTransfTratamentos::MudarDataClick()
{
    mudaColuna(QStringLiteral("A_DATA"), QDateTime(DataNova->date(), QTime(0, 0)), false);
}

void TTransfTratamentos::MudarHoraClick()
{
    // The picker of this variant shows hours and minutes only; the time is rebuilt so that the
    // seconds stored are zero.
    QTime h = HoraNova->time();
    if (!v_.horaComSegundos)
        h = QTime(h.hour(), h.minute());
    // A_HORA is a full timestamp, so the time is put on the same placeholder day that the list's
    // query uses for a missing hour.
    mudaColuna(QStringLiteral("A_HORA"), QDateTime(WS_UNIDADE::kDiaDaHora, h), true);
}
