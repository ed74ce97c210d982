// The transfer history's other commands: surgical treatment periods, the wristband's bed,
// the bed board as picker and the audit of a move.
#include <QLineEdit>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "data/xLeitoNoMomento.h"
#include "inpatient/beds/xOcupLeito.h"
#include "inpatient/beds/xSinteseTransf.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"

// Runs the commands of the transfer history that reach beyond its own grid: opening surgical and
// gastro treatment periods, building the wristband's bed caption, picking an admission on the bed
// board and showing who touched a move. The admission number in codigocps_ drives the treatment
// and wristband commands, which do nothing while it is zero. The treatment commands share one
// routine that checks, numbers and posts a period under a lock on the admission, then commits. The
// wristband and the audit read the selected row of Inter4, so the cursor must stand on the move
// meant.
GanchosSinteseTransf& Ganchos_SinteseTransf()
{
    // A function-local static is built on the first call, so an installer can assign hooks however
    // early it runs.
    static GanchosSinteseTransf g;
    return g;
}

// Returns true once a period of this treatment is created and committed, and false when the
// admission already has one. A failure while filling or posting is thrown on, so false never
// stands for an error.
bool TSinteseTransf::abreTratamento(int tratamento, const QString& mensagem)
{
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    const QVariantMap chave{{QStringLiteral("CODIGOINT"), codigocps_}, {QStringLiteral("TRATAMENTO"), tratamento}};
    // The admission's row is held from the check to the commit: a second workstation
    // opening a period of the same admission at the same moment is refused with the lock
    // message instead of opening the same treatment again or taking the same number.
    db::UnitOfWork unidade(*tr);
    db::scalar(banco, QStringLiteral("SELECT CODIGOCPS FROM CPS1 WHERE CODIGOCPS = :CODIGOINT WITH LOCK"),
               {{QStringLiteral("CODIGOINT"), codigocps_}}, tr);
    if (!db::scalar(banco, QStringLiteral("SELECT FIRST 1 INTER2NO FROM INTER2 WHERE CODIGOINT = :CODIGOINT AND "
                                          "TRATAMENTO = :TRATAMENTO"),
                    chave, tr)
             .isNull()) {
        // Committing here ends the hold on the admission's row although nothing was written.
        unidade.commit();
        return false;
    }
    // The number counts over all treatments of the admission: with periods 1, 2 and 5 the new one
    // gets 6, and the first one ever gets 1.
    const int parcela = db::scalar(banco, QStringLiteral("SELECT COALESCE(MAX(PARCELA), 0) + 1 FROM INTER2 WHERE "
                                                         "CODIGOINT = :CODIGOINT"),
                                   {{QStringLiteral("CODIGOINT"), codigocps_}}, tr)
                            .toInt();
    // The plan of the new period is copied from CPS1, so the shared dataset must stand on this
    // admission first.
    db::DataSet& cps = *Dados->CPS1;
    if (!cps.active() || cps.isEmpty() || cps.field(QStringLiteral("CODIGOCPS")).asInteger() != codigocps_)
        Dados->PosicionaNaChave(cps, codigocps_);
    db::DataSet& periodo = *Dados->Inter2;
    if (!periodo.active())
        periodo.open();
    const QDateTime agora = QDateTime::currentDateTime();
    periodo.append();
    try {
        periodo.field(QStringLiteral("A_DATA")).setValue(QDateTime(agora.date(), QTime(0, 0)));
        periodo.field(QStringLiteral("A_HORA")).setValue(agora);
        periodo.field(QStringLiteral("CODIGOINT")).setValue(codigocps_);
        periodo.field(QStringLiteral("TRATAMENTO")).setValue(tratamento);
        periodo.field(QStringLiteral("CONVENIO")).setValue(cps.field(QStringLiteral("CONVENIO")).value());
        periodo.field(QStringLiteral("TIPOGUIA")).setValue(QStringLiteral("1"));
        periodo.field(QStringLiteral("FATURA")).setValue(QStringLiteral("5"));
        periodo.field(QStringLiteral("A_VIA")).setValue(QStringLiteral("0"));
        periodo.field(QStringLiteral("PARCELA")).setValue(parcela);
        // A new period has no value yet until the account prices it.
        if (periodo.field(QStringLiteral("A_VALOR1")).isNull())
            periodo.field(QStringLiteral("A_VALOR1")).setValue(0.0);
        // Filled only while still null, so a user code already set during the append is kept.
        if (periodo.field(QStringLiteral("CODIGO")).isNull())
            periodo.field(QStringLiteral("CODIGO")).setValue(Dados->UsuarioLogado());
        periodo.post();
    } catch (...) {
        // A failed post leaves the dataset in insert state; the half-filled row is dropped before
        // the error goes on, past the commit below.
        if (periodo.state() == db::State::Insert)
            periodo.cancel();
        throw;
    }
    unidade.commit();
    // Shown after the commit, so the row lock is not held while the user reads the message.
    ui::Dialogs::information(mensagem);
    return true;
}

void TSinteseTransf::AbrirTratamentoCirurgicoClick()
{
    if (codigocps_ <= 0)
        return;
    static const struct {
        int tratamento;
        const char* mensagem;
    } tratamentos[] = {{6476, "Tratamento Cirurgico I aberto com sucesso"},  {5806, "Tratamento Cirurgico II aberto com sucesso"},
                       {6241, "Tratamento Cirurgico III aberto com sucesso"}, {6242, "Tratamento Cirurgico IV aberto com sucesso"},
                       {6243, "Tratamento Cirurgico V aberto com sucesso"},   {7629, "Tratamento Cirurgico VI aberto com sucesso"}};
    // A false result means the period exists, so the loop tries the next one. With 6476 and 5806
    // already open, the third pass opens 6241 and shows its message; the order of the table is
    // therefore the order of opening.
    for (const auto& t : tratamentos)
        if (abreTratamento(t.tratamento, QString::fromUtf8(t.mensagem)))
            return;
}

void TSinteseTransf::AbrirProcedimentoGastroClick()
{
    // The result is ignored: when the period exists, the click ends without a message.
    if (codigocps_ > 0)
        abreTratamento(7621, QStringLiteral("Tratamento Cirurgico aberto com sucesso"));
}

QString TSinteseTransf::LeitoDaPulseira()
{
    QString ligado = QStringLiteral("N");
    BuscaParametro(QStringLiteral("etiquetapulseiraL"), ligado);
    db::DataSet& m = *Inter4;
    if (ligado.trimmed() != QLatin1String("S") || !m.active() || m.isEmpty())
        return {};
    // The move's moment to its minute: a move started later in that same minute counts.
    const QDate dia = m.field(QStringLiteral("DATA")).asDateTime().date();
    const QTime hora = m.field(QStringLiteral("HORA")).asDateTime().time();
    // A move at 14:05:20 is looked up at 14:05:59.999, so the seconds never decide which bed is
    // found.
    const QDateTime momento(dia, QTime(hora.hour(), hora.minute(), 59, 999));
    const LeitoMomento l = LeitoNoMomento(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura, codigocps_, momento);
    if (!l.encontrado)
        return QStringLiteral("LEITO: Observação");
    return QStringLiteral("LEITO:") + l.nomeAla + QLatin1Char(',') + l.nomeLeito;
}

void TSinteseTransf::EtiquetaPulseiraClick()
{
    if (codigocps_ <= 0 || !Ganchos_SinteseTransf().Pulseira)
        return;
    // The shared patient is fixed from the header before the hook runs, because the wristband
    // prints that patient. APELIDO is preferred for the name, and A_NOME is used when it is
    // missing or blank.
    const QString codigopac = Paciente->field(QStringLiteral("CODIGOPAC")).asString();
    Dados->FixaPaciente(codigopac);
    db::DataSet& p = *Dados->Paciente;
    QString nome;
    if (p.active() && !p.isEmpty()) {
        db::Field* apelido = p.findField(QStringLiteral("APELIDO"));
        nome = apelido && !apelido->asString().trimmed().isEmpty() ? apelido->asString()
                                                                   : p.field(QStringLiteral("A_NOME")).asString();
    }
    Ganchos_SinteseTransf().Pulseira(nome, LeitoDaPulseira());
}

void TSinteseTransf::BuscaMapaClick()
{
    TOcupLeito& board = TOcupLeito::Instancia();
    ui::Modal::exec(board);
    // A number above zero on the closed board means an admission was picked; it goes through the
    // edit box, as if typed, so the normal loading rules apply.
    if (board.Codigocps > 0) {
        w_Paciente->setText(QString::number(qint64(board.Codigocps)));
        CarregaInternamento();
    }
}

void TSinteseTransf::AuditoriaClick()
{
    db::DataSet& m = *Inter4;
    if (!m.active() || m.isEmpty())
        return;
    const auto nome = [](const QVariant& codigo) {
        return db::scalar(*Dados->conexoes().Fatura, QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :C"),
                          {{QStringLiteral("C"), codigo}}, Dados->conexoes().TransFatura)
            .toString();
    };
    QString texto = QStringLiteral("Responsável pela inclusão: ") + nome(m.field(QStringLiteral("CODIGO")).value())
                    + QStringLiteral("\rData da Inclusão: ")
                    + m.field(QStringLiteral("DATAUSER1")).asDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // A_CODIGO is stamped by the before-post rule on edits only, so a move never edited shows just
    // its creation. Automatic changes such as a reorganisation also go through that rule and count
    // as the last change.
    if (!m.field(QStringLiteral("A_CODIGO")).isNull())
        texto += QStringLiteral("\rResponsável pela Ult. Alteração: ") + nome(m.field(QStringLiteral("A_CODIGO")).value())
                 + QStringLiteral("\rData da Alteração: ")
                 + m.field(QStringLiteral("DATAUSER2")).asDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    ui::Dialogs::information(texto);
}
