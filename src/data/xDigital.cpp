/*
 * Loads stored fingerprint templates into a reader, then either matches a live finger against them
 * or enrols a new one. The template lists come from USUARIOS_DIGITAL or, for other tables, from a
 * function assigned at run time. Identification and enrolment each create their own reader, so no
 * templates carry over between calls. Both report failures by a message and an empty text. Neither
 * writes to the database: storing an enrolled template is left to the caller.
 */
#include "data/xDigital.h"

#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/devices/DeviceError.h"
#include "platform/devices/FingerprintReader.h"
#include "platform/ui/Dialogs.h"

// Gives an empty list when the data module or its main connection does not exist yet.
QList<ModeloDigital> ModelosDigitaisUsuarios(bool comBloqueados)
{
    QList<ModeloDigital> modelos;
    if (!Dados || !Dados->conexoes().Fatura)
        return modelos;
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // The IS NULL test is needed because in SQL a comparison with null is not true: without it,
    // users whose ATIVO was never filled would drop out. With comBloqueados only 'N' is excluded,
    // otherwise 'N' and 'B'.
    q.setSql(QStringLiteral("SELECT D.USERID, D.TEXTENCODEFIR\n"
                            "FROM USUARIOS_DIGITAL D\n"
                            "INNER JOIN USUARIOS U ON (U.CODIGO = D.USERID)\n")
             + (comBloqueados ? QStringLiteral("WHERE U.ATIVO IS NULL OR U.ATIVO <> 'N'\n")
                              : QStringLiteral("WHERE U.ATIVO IS NULL OR U.ATIVO NOT IN ('N', 'B')\n"))
             + QStringLiteral("ORDER BY D.INDICE"));
    q.execute();
    // The columns are read in reverse, since ModeloDigital holds the template first and the code
    // second.
    while (q.next())
        modelos.append({q.value(1).toString(), q.value(0).toString()});
    return modelos;
}

// Returns a reference to one static function, so assigning through it sets the reader for the
// whole program.
std::function<QList<ModeloDigital>(const QString& tabela)>& ModelosDigitaisOutrasTabelas()
{
    static std::function<QList<ModeloDigital>(const QString&)> f;
    return f;
}

QList<ModeloDigital> ModelosDigitais(const QString& tabela)
{
    // Normalised first, so " usuarios " is handled as USUARIOS and the assigned reader gets the
    // name in capitals.
    const QString t = tabela.trimmed().toUpper();
    if (t == QLatin1String("USUARIOS"))
        return ModelosDigitaisUsuarios();
    return ModelosDigitaisOutrasTabelas() ? ModelosDigitaisOutrasTabelas()(t) : QList<ModeloDigital>{};
}

QString IdentificaDigital(const QList<ModeloDigital>& modelos, int nivelSeguranca)
{
    using devices::DeviceError;
    std::unique_ptr<devices::FingerprintReader> leitor = devices::FingerprintReader::create();
    // Failures are collected and reported once after the loop, so ten bad templates give one
    // message and the finger can still be read.
    bool falhouIndice = false;
    for (const ModeloDigital& m : modelos) {
        try {
            leitor->addTemplate(m.modelo, m.codigo);
        } catch (const DeviceError&) {
            falhouIndice = true;   // the other templates still load
        }
    }
    if (falhouIndice)
        ui::Dialogs::error(QStringLiteral("Erro na inicialização"));

    try {
        leitor->open();
    } catch (const DeviceError&) {
        ui::Dialogs::error(QStringLiteral("Erro ao abrir dispositivo biométrico"));
        return {};
    }
    QString lido;
    try {
        lido = leitor->capture();
    } catch (const DeviceError&) {
        // The device is closed after a failed capture too; an error here is swallowed so that the
        // user sees a single message.
        try {
            leitor->close();
        } catch (const DeviceError&) {
            // the capture's message is the one that counts
        }
        ui::Dialogs::error(QStringLiteral("Erro de execução"));
        return {};
    }
    try {
        leitor->close();
    } catch (const DeviceError&) {
        ui::Dialogs::error(QStringLiteral("Erro ao fechar dispositivo biométrico"));
        return {};
    }
    // Matching needs only the captured text and the loaded templates, so it runs after the device
    // is closed.
    const QString usuario = leitor->identify(lido, nivelSeguranca);
    if (usuario.isEmpty())
        ui::Dialogs::error(QStringLiteral("Erro ao identificar usuário"));
    return usuario;
}

QString CadastraModeloDigital(const QString& codigo, const QList<ModeloDigital>& conhecidos)
{
    using devices::DeviceError;
    std::unique_ptr<devices::FingerprintReader> leitor = devices::FingerprintReader::create();
    for (const ModeloDigital& m : conhecidos) {
        try {
            leitor->addTemplate(m.modelo, m.codigo);
        } catch (const DeviceError&) {
            // a template the reader cannot use cannot be matched either
        }
    }
    try {
        leitor->open();
    } catch (const DeviceError&) {
        ui::Dialogs::error(QStringLiteral("Erro ao Tentar Acessar Dispositivo"));
        return {};
    }
    QString modelo;
    try {
        modelo = leitor->enroll(codigo);
    } catch (const DeviceError&) {
        // An empty template marks the failure, which is tested only after the close below, so the
        // device is closed on both outcomes.
        modelo.clear();
    }
    try {
        leitor->close();
    } catch (const DeviceError&) {
        // the enrolment's outcome decides
    }
    if (modelo.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Erro de captura da impressão Digital"));
        return {};
    }
    // The new finger is compared, at level 5, with the known templates before being added itself;
    // added first, it could match itself and be refused as already known.
    if (!leitor->identify(modelo, 5).isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Digital cadastrada"));
        return {};
    }
    // The reader ends with this call, so this addition serves as a test that the new template can
    // be loaded before it is returned.
    try {
        leitor->addTemplate(modelo, codigo);
    } catch (const DeviceError&) {
        ui::Dialogs::error(QStringLiteral("Falha no Registro da Digital"));
        return {};
    }
    return modelo;
}
