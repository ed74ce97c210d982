// "Gerar Cadastro de Usuário do Sistema": a user account linked to the professional,
// through the main data module's users dataset. Its first password is drawn at random,
// stored as a salted hash, must be changed at the first login and is shown once to the
// operator who made the account; no installation-wide initial password exists.
#include "registry/profissionais/xCad_Medicos.h"

#include <QDateTime>

#include "core/xPrimeiroAdministrador.h"
#include "core/xSenhaHash.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// The users dataset back on the user who is logged in, whatever the account step did:
// after the login it holds that user alone, and the refresh after the post re-aims it at
// the new account's key, so the logged user is found again by his own key.
void voltaAoUsuario(db::DataSet& usuarios, int logado)
{
    if (usuarios.state() == db::State::Edit || usuarios.state() == db::State::Insert)
        usuarios.cancel();
    if (!usuarios.active())
        usuarios.open();
    if (logado == 0 || (!usuarios.isEmpty() && usuarios.field(QStringLiteral("CODIGO")).asInteger() == logado))
        return;
    if (!usuarios.locate(QStringLiteral("CODIGO"), logado))
        Dados->PosicionaNaChave(usuarios, logado);
}

}  // namespace WS_UNIDADE
}  // namespace

QString TCad_Medicos::FuncaoDoConselho(const QString& tipoConselho)
{
    const QString conselho = tipoConselho.trimmed().toUpper();
    if (conselho == QLatin1String("COREN"))
        return QStringLiteral("ENFERMEIRO");
    if (conselho == QLatin1String("CREFITO"))
        return QStringLiteral("FISIOTERAPEUTA");
    if (conselho == QLatin1String("CRM"))
        return QStringLiteral("MEDICO");
    return QStringLiteral("OUTRA");
}

void TCad_Medicos::IncluirProfissionalClick()
{
    namespace d = WS_UNIDADE;
    db::DataSet& m = *Medicos;
    if (!IncluirProfissional->isEnabled() || !m.active() || m.isEmpty() || m.state() == db::State::Insert)
        return;
    const auto valor = [&m](const char* coluna) { return m.field(QString::fromLatin1(coluna)).value(); };
    const QString cpf = m.field(QStringLiteral("A_CPF")).asString().trimmed();
    // Without a CPF the professional's own link tells whether he has an account.
    const QVariant existente =
        cpf.isEmpty()
            ? db::scalar(*Dados->conexoes().Fatura, QStringLiteral("SELECT FIRST 1 CODIGO FROM USUARIOS WHERE MEDICO = :MEDICO"),
                         {{QStringLiteral("MEDICO"), valor("A_MEDICOS")}}, Dados->conexoes().TransFatura)
            : db::scalar(*Dados->conexoes().Fatura, QStringLiteral("SELECT FIRST 1 CODIGO FROM USUARIOS WHERE A_CPF = :CPF"),
                         {{QStringLiteral("CPF"), cpf}}, Dados->conexoes().TransFatura);
    if (!existente.isNull()) {
        ui::Dialogs::warning(
            QStringLiteral("Já existe cadastro de usuário pare este Profissional.\rImpossível Registrar novamente."));
        return;
    }

    db::DataSet& u = *Dados->Vendedor;
    const int logado = Dados->UsuarioLogado();
    QString senha;
    int codigo = 0;
    try {
        senha = SenhaInicial ? SenhaInicial() : GeraSenhaInicial();
        if (!u.active())
            u.open();
        u.append();
        const auto poe = [&u](const char* coluna, const QVariant& v) {
            db::Field& f = u.field(QString::fromLatin1(coluna));
            if (v.typeId() == QMetaType::QString && f.size > 0)
                f.setValue(v.toString().left(f.size));
            else
                f.setValue(v);
        };
        poe("A_CPF", cpf.isEmpty() ? QVariant() : QVariant(cpf));
        poe("FUNCAO", FuncaoDoConselho(m.field(QStringLiteral("TIPOCONSELHO")).asString()));
        poe("A_NOME", m.field(QStringLiteral("A_NOME")).asString());
        poe("APELIDO", m.field(QStringLiteral("APELIDO")).asString());
        bool numero = false;
        const qint64 matricula = m.field(QStringLiteral("A_CREMEB")).asString().trimmed().toLongLong(&numero);
        poe("MATRICULA", numero ? QVariant(matricula) : QVariant());
        for (const char* coluna : {"CEP", "UF", "CIDADE", "BAIRRO", "ENDERECO", "EMAIL", "TELEFONE1", "NASCIMENTO", "SEXO"})
            poe(coluna, valor(coluna));
        poe("CELULAR", valor("TELEFONE3"));
        poe("MEDICO", valor("A_MEDICOS"));
        poe("HORAINICIO", QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
        poe("HORAFIM", QDateTime(QDate(1899, 12, 30), QTime(23, 59)));
        poe("ATIVO", QStringLiteral("S"));
        poe("SOLICITASENHA", QStringLiteral("S"));
        poe("DATAADMISSAO", QDateTime(QDate::currentDate(), QTime(0, 0)));
        u.post();
        // The shared users dataset never carries the password: it is written by key.
        codigo = u.returnedValues().value(QStringLiteral("CODIGO")).toInt();
        db::Database& banco = *Dados->conexoes().Fatura;
        db::Transaction* t = Dados->conexoes().TransFatura;
        try {
            if (db::exec(banco, QStringLiteral("UPDATE USUARIOS SET SENHA = :SENHA WHERE CODIGO = :CODIGO"),
                         {{QStringLiteral("SENHA"), senha::GeraHash(senha)}, {QStringLiteral("CODIGO"), codigo}}, t) != 1)
                throw std::runtime_error("usuário não gravado");
        } catch (...) {
            // No account without its password.
            db::exec(banco, QStringLiteral("DELETE FROM USUARIOS WHERE CODIGO = :CODIGO"),
                     {{QStringLiteral("CODIGO"), codigo}}, t);
            (t ? *t : banco.defaultTransaction()).commitWork();
            throw;
        }
        (t ? *t : banco.defaultTransaction()).commitWork();
    } catch (const db::Abort&) {
        d::voltaAoUsuario(u, logado);
        return;
    } catch (const std::exception& e) {
        const auto* motor = dynamic_cast<const db::EngineError*>(&e);
        d::voltaAoUsuario(u, logado);
        ui::Dialogs::information(QStringLiteral("Erro: ") + (motor ? motor->text() : QString::fromUtf8(e.what())));
        return;
    }
    d::voltaAoUsuario(u, logado);
    ui::Dialogs::information(MensagemContaCriada(codigo, m.field(QStringLiteral("TIPOCONSELHO")).asString(), senha));
}

QString TCad_Medicos::MensagemContaCriada(int codigo, const QString& tipoConselho, const QString& senha)
{
    // The code is what the login and ws-acessos take; this workstation opens only for the
    // physicians (council CRM), which a nurse's or another professional's account is told.
    QString texto = QStringLiteral("Profissional registrado com sucesso\rFavor ir ao cadastro profissional completar o cadastro")
                    + QStringLiteral("\rCódigo do usuário: %1").arg(codigo) + QStringLiteral("\rSenha inicial: ") + senha;
    if (tipoConselho.trimmed().toUpper() != QLatin1String("CRM"))
        texto += QStringLiteral("\rEste usuário não entra nesta estação: ela só abre para médicos (conselho CRM) e "
                                "para o administrador.");
    return texto;
}
