// Shared methods about the current attendance and the acting user: the reviewed-account
// guard, the status notice, the emergency appointment, record-page signatures, the
// second login and the national health card check.
#include "data/xDados.h"

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "core/xMensagens.h"
#include "core/xRotinasDocumentos.h"

void TDados::MostraModStatusCPS()
{
    const int usuario = CPS1->field("USER4").asInteger();
    if (usuario == 0) {
        ExibeMensagem(QStringLiteral("Nenhuma Informação Disponível"), 1);
        return;
    }
    const QString nome = retornapesqcampo(QStringLiteral("USUARIOS"), QStringLiteral("A_NOME"),
                                          QStringLiteral("CODIGO"), QString::number(usuario));
    ExibeMensagem(QStringLiteral("Responsável pela Ult. Alteração:") + nome + QStringLiteral(".") + QStringLiteral("\r")
                      + QStringLiteral("Data da Modificação do Status:") + CPS1->field("DATA4").asString(),
                  1);
}

void TDados::BloqueaCPSConferido()
{
    BloqueaCPSConferido(CPS1->field(QStringLiteral("CONFERIDO")).asString() == QStringLiteral("1"));
}

void TDados::BloqueaCPSConferido(bool conferido)
{
    if (!conferido)
        return;
    ui::Dialogs::error(QStringLiteral("CPS já está conferido impossível alteração"));
    if (UsuarioLogado() != 1)
        throw db::Abort();
}

QString TDados::IncluirMarcacaoEmerg(int codigocps, int medico)
{
    // The caller's attendance, as stored; the shared row only for a caller that names none.
    if (codigocps <= 0)
        codigocps = CPS1->active() && !CPS1->isEmpty() ? CPS1->field("CODIGOCPS").asInteger() : 0;
    if (codigocps <= 0)
        return {};
    const QVariant tipo = db::scalar(*conexoes_.Fatura, QStringLiteral("SELECT CODIGOPLA FROM CPS1 WHERE CODIGOCPS = :C"),
                                     {{QStringLiteral("C"), codigocps}}, conexoes_.TransFatura);
    if (tipo.toInt() != 2)
        return {};
    db::Statement procedimento(*conexoes_.Fatura, conexoes_.TransFatura);
    procedimento.setSql(QStringLiteral("SELECT RESPOSTA FROM INCLUIR_MARCACAO(:CODIGOCPS, :MEDICOS)"));
    procedimento.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    procedimento.param(QStringLiteral("MEDICOS")).setValue(medico);
    procedimento.execute();
    while (procedimento.next()) {
    }
    conexoes_.TransFatura->commitWork();
    return {};
}

bool TDados::validaMatricaSUS(const QString& numero)
{
    if (numero.isEmpty())
        return false;
    if (numero.startsWith(QLatin1Char('1')) || numero.startsWith(QLatin1Char('2')))
        return ValidaCNSDefinitivo(numero);
    return ValidaCNSProvisorio(numero);
}

void TDados::InserirPacoteAmb(int)
{
    // Kept for the attendance form, which calls it when saving; packages are posted elsewhere.
}

void TDados::AssinaProntuario(int prontuario, const QString& cpf, int pagina, const QString& relatorio)
{
    // The form is part of the match: one professional signing page 1 of two forms of a
    // record signs two pages.
    const QVariant existe = db::scalar(
        *conexoes_.Fatura,
        QStringLiteral("SELECT FIRST 1 ID FROM ASSINATURAS WHERE PRONTUARIO = :PRONTUARIO AND CPF = :CPF "
                       "AND PAGINA = :PAGINA AND RELATORIO IS NOT DISTINCT FROM :RELATORIO"),
        {{QStringLiteral("PRONTUARIO"), prontuario},
         {QStringLiteral("CPF"), cpf},
         {QStringLiteral("PAGINA"), pagina},
         {QStringLiteral("RELATORIO"), relatorio}},
        conexoes_.TransFatura);
    if (!existe.isNull())
        return;
    Assinaturas->open();
    Assinaturas->append();
    CarimbaInclusao(*Assinaturas, Geracao::Nova);
    Assinaturas->field("PRONTUARIO").setValue(prontuario);
    Assinaturas->field("CPF").setValue(cpf);
    Assinaturas->field("PAGINA").setValue(pagina);
    Assinaturas->field("RELATORIO").setValue(relatorio);
    Assinaturas->post();
    Assinaturas->close();
}

std::function<int()>& ConfirmaUsuario()
{
    static std::function<int()> f;
    return f;
}

bool TDados::LoginDinamico()
{
    UsuarioConfirmado = 0;
    if (!Empresas->active())
        Empresas->open();
    if (Empresas->field("LOGINDINAMICO").asString() != QStringLiteral("S") || UsuarioLogado() == 1)
        return true;
    // Without the dialog nobody can confirm: the act that asked for it does not go on.
    if (!ConfirmaUsuario())
        return false;
    UsuarioConfirmado = ConfirmaUsuario()();
    return UsuarioConfirmado != 0;
}
