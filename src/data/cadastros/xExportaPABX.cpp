/*
 * Copies the current patient into the telephone exchange's contacts database. ExportaPacientePABX
 * connects if needed, saves the contact, records its id in the patient's GAVETA and then adds
 * missing phones. Contact and phone rows are committed through TransLeucotron as they are written,
 * so a later failure leaves the earlier ones stored.
 */
#include "data/cadastros/xExportaPABX.h"

#include "core/xSegredosInstalacao.h"

#include <QDateTime>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/util/IniFile.h"

// Expects a trimmed name: a leading blank would be found at position 0 and give an empty first
// name.
QString PrimeiroNome(const QString& nome)
{
    const int branco = nome.indexOf(QLatin1Char(' '));
    return branco < 0 ? QString() : nome.left(branco);
}

QString NomeDoMeio(const QString& nome)
{
    const int primeiro = nome.indexOf(QLatin1Char(' '));
    if (primeiro < 0)
        return {};
    const int segundo = nome.indexOf(QLatin1Char(' '), primeiro + 1);
    if (segundo < 0)
        return {};
    // For "ANA MARIA SOUZA" the blanks are at 3 and 9, so this takes 5 characters from position 4:
    // "MARIA". In a name of four words the third is in none of the pieces.
    return nome.mid(primeiro + 1, segundo - primeiro - 1);
}

QString UltimaPalavra(const QString& nome)
{
    // With no blank lastIndexOf gives -1, so the copy starts at 0 and returns the whole name.
    return nome.mid(nome.lastIndexOf(QLatin1Char(' ')) + 1);
}

QString InverteTexto(const QString& texto)
{
    QString invertido;
    invertido.reserve(texto.size());
    for (auto it = texto.crbegin(); it != texto.crend(); ++it)
        invertido.append(*it);
    return invertido;
}

namespace {

// IniConfig must exist; PacienteAfterPost tests it before the export starts. An open connection is
// reused, so changed settings count only at the next connect.
void conecta(TDados& dados)
{
    db::Database& pabx = *dados.Leucotron;
    if (pabx.connected())
        return;
    pabx.setDatabaseName(IniConfig->readString(QStringLiteral("sgbd"), QStringLiteral("leucotron")).trimmed());
    const QString usuario = IniConfig->readString(QStringLiteral("leucotron"), QStringLiteral("usuario")).trimmed();
    // Without a configured user, the one already set on the database object stays.
    if (!usuario.isEmpty())
        pabx.setUser(usuario);
    // The password is an installation secret, never read from config.ini.
    pabx.setPassword(SegredosInstalacao::carrega().senhaLeucotron);
    pabx.connect();
}

// The contact of the patient, new or edited, posted and committed; its id.
qint64 gravaContato(TDados& dados, const QString& nome, qint64 gaveta)
{
    db::DataSet& contatos = *dados.Contatos;
    contatos.close();
    contatos.param(QStringLiteral("ID")).setValue(gaveta);
    contatos.open();
    // GAVETA 1 is what a new patient starts with and means no contact yet, so contact 1 is not
    // edited even if it exists.
    if (contatos.isEmpty() || gaveta == 1) {
        contatos.append();
        contatos.field("ID_CATEGORIA").setValue(0);
        contatos.field("TIPO_CONTATO").setValue(0);
        contatos.field("TIPO_PESSOA").setValue(0);
        contatos.field("DATA_CADASTRO").setValue(QDateTime::currentDateTime());
        contatos.field("NOME_INVERTIDO").setValue(0);
    } else {
        contatos.edit();
    }
    contatos.field("EXIBICAO").setValue(nome.left(16));
    contatos.field("NOME").setValue(nome);
    contatos.field("PRIMEIRO_NOME").setValue(PrimeiroNome(nome));
    contatos.field("NOME_MEIO").setValue(NomeDoMeio(nome));
    contatos.field("SOBRENOME").setValue(UltimaPalavra(nome));
    contatos.post();
    dados.TransLeucotron->commitWork();
    // The id is not set above; it is read back from the posted row.
    return contatos.field("ID_CONTATO").asLargeInt();
}

void gravaTelefones(TDados& dados, qint64 contato, db::DataSet& paciente)
{
    db::DataSet& fones = *dados.Contatos_Fone;
    fones.close();
    fones.param(QStringLiteral("ID_CONTATO")).setValue(contato);
    fones.open();
    struct Telefone {
        const char* coluna;
        const char* descricao;
        bool casa;
    };
    for (const Telefone& t : {Telefone{"TELEFONE", "Casa", true}, Telefone{"CELULAR", "Celular", false}}) {
        const QString numero = paciente.field(QString::fromLatin1(t.coluna)).asString();
        if (numero.trimmed().isEmpty())
            continue;
        // Numbers are compared as stored text. A changed number is added as a new row and the old
        // one stays.
        if (fones.locate(QStringLiteral("TELEFONE"), numero))
            continue;
        fones.append();
        fones.field("ID_CONTATO").setValue(contato);
        fones.field("DESCRICAO_TELEFONE").setValue(QString::fromLatin1(t.descricao));
        fones.field("TELEFONE").setValue(numero);
        fones.field("NUMERO").setValue(numero);
        fones.field("INVERTIDO").setValue(InverteTexto(numero));
        if (t.casa)
            fones.field("EXIBICAO_TELEFONE").setValue(QStringLiteral(" "));
        fones.post();
        dados.TransLeucotron->commitWork();
    }
}

}  // namespace

void ExportaPacientePABX(TDados& dados)
{
    db::DataSet& paciente = *dados.Paciente;
    if (!paciente.active() || paciente.isEmpty())
        return;
    conecta(dados);

    const QString nome = paciente.field("A_NOME").asString().trimmed();
    const qint64 gaveta = paciente.field("GAVETA").asLargeInt();
    const qint64 contato = gravaContato(dados, nome, gaveta);

    if (contato != gaveta) {
        // Written by SQL rather than through the patient dataset, whose afterPost would start this
        // export again.
        dados.ExecutaSQL(QStringLiteral("UPDATE PACIENTE SET GAVETA = :GAVETA WHERE CODIGOPAC = :CODIGOPAC"),
                         {{QStringLiteral("GAVETA"), contato},
                          {QStringLiteral("CODIGOPAC"), paciente.field("CODIGOPAC").asLargeInt()}});
        // Brings the new GAVETA into the dataset, so that the next save finds this contact instead
        // of creating another.
        paciente.refresh();
    }
    if (contato != 1)
        gravaTelefones(dados, contato, paciente);
    dados.Contatos->close();
    dados.Contatos_Fone->close();
}
