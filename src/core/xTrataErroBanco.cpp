/*
 * Turns a database engine error into a plan of message boxes and follow-up flags, without showing
 * anything itself. The overload that takes an EngineError tests for a refused disk write, a lost
 * connection and a lock conflict, in that order, and reduces the error to one code. The overload
 * that takes the number builds the plan for that code in its switch; the disk case alone bypasses
 * it. The other functions supply texts or cut pieces out of the engine's message.
 */
#include "core/xTrataErroBanco.h"

#include <QStringList>

#include "platform/db/EngineError.h"

namespace {

const QString contato = QStringLiteral("Entre em contato com o T.I. (CPD)");

// The common case: one warning with OK alone. Fim keeps its default, Segue, so the program goes
// on.
TratamentoErroBanco mensagem(const QString& texto)
{
    TratamentoErroBanco t;
    t.caixas.push_back({ui::Warning, texto, false});
    return t;
}

// One box whose outcome matters. When simNao is false there is no answer to act on, so it goes
// with Encerra or Segue rather than the two answer-dependent endings.
TratamentoErroBanco caixa(ui::MessageKind tipo, const QString& texto, bool simNao, TratamentoErroBanco::Fim fim,
                          bool erroFinal = false)
{
    TratamentoErroBanco t;
    t.caixas.push_back({tipo, texto, simNao});
    t.fim = fim;
    t.erroFinal = erroFinal;
    return t;
}

}  // namespace

QString LinhaDoTexto(const QString& texto, int n)
{
    if (texto.isEmpty())
        return {};
    QStringList linhas = texto.split(QStringLiteral("\r\n"));
    if (linhas.size() > 1 && linhas.last().isEmpty())
        linhas.removeLast();   // the line end of the last line opens no new line
    if (n < 1)
        n = 1;
    // The list is never empty here: split returns at least one part, and the removal above needs
    // more than one.
    return n <= linhas.size() ? linhas.at(n - 1) : linhas.last();
}

// In "concurrent transaction number is 1234" the marker starts at 23 and is 10 long, so the cut
// starts at 33 and gives "1234". Text following the number within the 30 characters is kept too.
QString TransacaoDaTrava(const QString& mensagem)
{
    const QString marca = QStringLiteral("number is ");
    const int pos = int(mensagem.indexOf(marca));
    return pos < 0 ? QString() : mensagem.mid(pos + marca.size(), 30);
}

QString MensagemDonoDaTrava(const QString& endereco, const QString& transacao)
{
    return QStringLiteral("A ação que você está tentando está travado por outro usuário.\rI.P. número: ") + endereco +
           "\r" + QStringLiteral("Tente novamente mais tarde. Ou entre em Contato com o a T.I. (CPD)") + "\r" +
           QStringLiteral("Transação: ") + transacao;
}

QString MensagemTravaSemDono()
{
    return QStringLiteral("A ação que você está tentando está travado por outra estação de trabalho.\r"
                          "Tente novamente mais tarde. Ou entre em Contato com o a T.I. (CPD)");
}

QString MensagemGravacaoIncerta()
{
    return QStringLiteral("A gravação pode ter sido registrada no Banco de Dados antes da desconexão.");
}

QString MensagemDiscoDoServidor(const QString& detalhe)
{
    return QStringLiteral("Não foi possível gravar no disco do servidor de Banco de Dados:\r"
                          "o disco está cheio ou com defeito.\r"
                          "Avise o administrador do servidor.\r") + contato + "\r" + detalhe;
}

QString MensagemTravaLiberada()
{
    return QStringLiteral("O registro estava em uso por outra estação; a gravação não foi feita. Tente novamente.");
}

// The order of the tests decides which plan wins when an error fits several of them.
TratamentoErroBanco PlanoErroBanco(const db::EngineError& erro, bool bancoSemResposta)
{
    // Comes first, so a refused disk write is reported as such even if the error also counts as a
    // lost connection. The detail begins with its own line break, which leaves a blank line after
    // the contact text.
    if (erro.writeFailure())
        return mensagem(MensagemDiscoDoServidor("\r" + QString::number(erro.gdscode()) + " - " + erro.text()));

    // An error left behind by a dead attachment counts only when bancoSemResposta confirms that a
    // database stopped answering; otherwise it is handled by its own code.
    if (erro.connectionLost() || (bancoSemResposta && erro.afterLostConnection())) {
        // The codes of the table that name a lost connection keep their own boxes; the
        // others (connection lost, a cursor or handle left by the dead attachment) are
        // the disconnection by the server.
        long codigo = erro.gdscode();
        bool temLinha = false;
        // A first code in this list is used as it is, even when the error carries others of the
        // list further on.
        for (long c : {db::gds::network_error, db::gds::net_read_err, db::gds::net_write_err, db::gds::att_shutdown,
                       db::gds::shutdown})
            if (erro.gdscode() == c) {
                temLinha = true;
                break;
            }
        if (!temLinha) {
            // The fallback when the error carries none of the three codes below. They are tried in
            // order of preference, so an error with both att_shutdown and network_error behind
            // another first code gets the att_shutdown box.
            codigo = db::gds::net_read_err;
            for (long c : {db::gds::att_shutdown, db::gds::shutdown, db::gds::network_error})
                if (erro.hasCode(c)) {
                    codigo = c;
                    break;
                }
        }
        TratamentoErroBanco t = PlanoErroBanco(codigo, erro.text());
        // Only the first box gets the warning about the save, as it is the one the user meets
        // first. The emptiness test guards front(), which is undefined on an empty vector.
        if (erro.saveInFlight() && !t.caixas.empty())
            t.caixas.front().texto = MensagemGravacaoIncerta() + "\r" + t.caixas.front().texto;
        return t;
    }

    // Firebird 3 reports a row held by another transaction of a no-wait transaction as
    // a deadlock with "update conflicts with concurrent update" and the holder's
    // number: the same lock conflict the table names by its own code.
    if (erro.gdscode() == db::gds::deadlock && erro.hasCode(db::gds::update_conflict))
        return PlanoErroBanco(db::gds::lock_conflict, erro.text());
    return PlanoErroBanco(erro.gdscode(), erro.text());
}

// Has no memory of earlier errors: the plan depends on the code and the text alone. A new code
// needs its own case here, or it ends in the default box.
TratamentoErroBanco PlanoErroBanco(long codigo, const QString& texto)
{
    using Fim = TratamentoErroBanco::Fim;
    // Used only by the default case; its leading line break adds to the one placed before it and
    // leaves a blank line.
    const QString detalhe = "\r" + QString::number(codigo) + " - " + texto;

    switch (codigo) {
    case 335544321:
        return mensagem(QStringLiteral("Tamanho do texto em algum campo está muito grande. Favor verificar."));
    case 335544333:
        return mensagem(QStringLiteral("Este resgistro não pode ser excluído porque\nexistem outros que dependem dele e "
                                       "que não foram excluídos"));
    case 335544334:
        return mensagem(QStringLiteral("Alguns dos valores informados estão nulos ou incorretos. Favor verificar os dados."));
    // Yes ends the program with erroFinal set; No lets it go on.
    case 335544344:
        return caixa(ui::Error,
                     QStringLiteral("Erro tentando encontrar/abrir o arquivo de Banco de Dados\r"
                                    "Provavelmente o arquivo config.ini não está configurado corretamete\r"
                                    "O arquivo de banco de dados foi removido\r\r"
                                    "O sistema não pode ser iniciado\r"
                                    "Deseja Encerrar o sistema?\r") + contato,
                     true, Fim::EncerraSeSim, true);
    // The plan has no boxes, so a caller that only walked through caixas would show nothing; it
    // has to act on donoDaTrava.
    case 335544345: {
        TratamentoErroBanco t;
        t.donoDaTrava = true;
        return t;
    }
    // An engine text opening with "validation error for column " has 28 characters before the
    // column name, so the cut starts at that name and takes at most 30 characters. A text of 28
    // characters or fewer adds nothing.
    case 335544347:
        return mensagem(QStringLiteral("Este registro precisa ser preenchido corretamente: ") + texto.mid(28, 30) + "\r" +
                        QStringLiteral("Não é permitida a inclusão ou alteração sem o preenchimento correto"));
    case 335544351:
        return mensagem(QStringLiteral("Não pode executar Comando SQL. Há objetos dependentes"));
    case 335544375:
        return mensagem(QStringLiteral("O banco de dados solicitado nao pode ser contactado\r") + contato);
    case 335544472:
        return caixa(ui::Warning,
                     QStringLiteral("O usuário de acesso ao banco de dados não está configurado\r"
                                    "O sistema não pode ser iniciado\r") + contato,
                     false, Fim::Encerra, true);
    // The engine's text is the whole message, with no wording added.
    case 335544517:
        return mensagem(texto);
    // Ends the program after OK, but leaves erroFinal false, unlike the case for an unconfigured
    // database user.
    case 335544528:
        return caixa(ui::Warning,
                     QStringLiteral("Banco de dados foi reiniciado. Por Favor Fechar o sistema e tentar executar "
                                    "novamente.\r") + contato,
                     false, Fim::Encerra);
    // With the lines "Dynamic SQL Error", "SQL error code = -204", "Table unknown" and "PACIENTE",
    // the box shows "Table unknown" as the object and "PACIENTE" as the name. With fewer than four
    // lines both show the last one.
    case 335544569:
        return mensagem(QStringLiteral("O sistema não conseguiu encontrar o Objeto de Banco de dados\rObjeto: ") +
                        LinhaDoTexto(texto, 3) + "\r" + QStringLiteral("Nome: ") + LinhaDoTexto(texto, 4) + "\r" +
                        QStringLiteral("Provavelmente o seu banco de dados pode estar com uma versão inferior") + "\r" +
                        "\r" + QStringLiteral("Ação cancelada! Algumas funcionalidades estão comprometidas") + "\r" +
                        contato);
    case 335544653:
        return mensagem(QStringLiteral("O sistema não consegiu ler o Banco de Dados. Possivelmente ele está corrompido\r") +
                        contato);
    case 335544665:
        return mensagem(QStringLiteral("Este registro já está cadastrado.Não é permitida a duplicidade de alguns campos "
                                       "desse registro"));
    // The two questions form a chain, so their order matters. Yes then No keeps the program
    // running and attaches the databases again; Yes then Yes ends it; No to the first skips the
    // second, and the program goes on without reconnecting.
    case 335544721: {
        TratamentoErroBanco t;
        t.caixas.push_back({ui::Error,
                            QStringLiteral("O Sistema esta encontrando dificuldades com sua rede\r"
                                           "Deseja tentar reconectar?\r") + contato,
                            true});
        t.caixas.push_back({ui::Error,
                            QStringLiteral("O sistema nao conseguiu se conectar ao servidor de BANCO DE DADOS\r"
                                           "Prossivelmente o seu computador esta:\r"
                                           "1) SEM CONEXÃO REDE;\r"
                                           "2) SEM O CLIENTE FIREBIRD INSTALADO;\r"
                                           "3) SERVIDOR DE BANCO DE DADOS DESATIVADO\r\r"
                                           "Deseja Encerrar o sistema?\r") + contato,
                            true});
        t.fim = Fim::EncerraSeSim;
        t.erroFinal = true;
        t.reconecta = true;
        return t;
    }
    // Here Yes reconnects and No ends the program, the reverse of the EncerraSeSim cases.
    case 335544726: {
        TratamentoErroBanco t = caixa(ui::Warning,
                                      QStringLiteral("Seu sistema foi desconectado. Pelo servidor de Bancos\r"
                                                     "Tenta conectar novamente?\r") + contato,
                                      true, Fim::EncerraSeNao);
        t.reconecta = true;
        return t;
    }
    // No is accepted too: Fim::Segue keeps the program running, still disconnected.
    case 335544727: {
        TratamentoErroBanco t = caixa(
            ui::Warning, QStringLiteral("Seu sistema ainda se encontra desconectado.\rTenta conectar novamente?\r") + contato,
            true, Fim::Segue);
        t.reconecta = true;
        return t;
    }
    case 335544744:
        return mensagem(QStringLiteral("Limite máximo de usuários execedido do Banco de Dados.\r") + contato);
    case 335544856:
        return caixa(ui::Warning, QStringLiteral("Seu sistema foi desconectado.\r") + contato, false, Fim::Encerra);
    case 335566466:
        return mensagem(QStringLiteral("A sua alteraçao ainda não foi registrado no Banco de Dados. \r"
                                       "É recomendável que você feche o sistema e entre novamente."));
    // Shows the code and the engine's text, so that an error outside the table can still be
    // reported.
    default:
        return mensagem(QStringLiteral("Erro não controlado!\rFavor anotar o código do erro\r") + contato + "\r" +
                        detalhe);
    }
}
