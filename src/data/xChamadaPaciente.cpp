/*
 * Finds the panel's address and the office from the workstation's ini files, and records a patient
 * call on the attendance row. The three functions are independent: recording a call does not
 * notify the panel, so the calling window combines them.
 */
#include "data/xChamadaPaciente.h"

#include <QDateTime>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/BrFormat.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// A missing ini object gives the default too, so callers need no null test.
QString leIni(util::IniFile* f, const char* secao, const char* chave, const QString& padrao = {})
{
    return f ? f->readString(QString::fromLatin1(secao), QString::fromLatin1(chave), padrao) : padrao;
}

}  // namespace WS_UNIDADE
}  // namespace

EnderecoPainelChamada EnderecoPainelConsultorio()
{
    using WS_UNIDADE::leIni;
    const QString ipUsuario = leIni(IniUser, "chamador", "ip").trimmed();
    EnderecoPainelChamada e;
    // Address and port come from the same file: a user.ini naming an address without a port gets
    // 2411, not the port of config.ini.
    if (!ipUsuario.isEmpty()) {
        e.endereco = ipUsuario;
        e.porta = quint16(leIni(IniUser, "chamador", "porta", QStringLiteral("2411")).trimmed().toUInt());
    } else {
        e.endereco = leIni(IniConfig, "chamador", "ip", QStringLiteral("127.0.0.1")).trimmed();
        e.porta = quint16(leIni(IniConfig, "chamador", "porta", QStringLiteral("2411")).trimmed().toUInt());
    }
    // toUInt gives 0 for a text that is not a number, and the ini default covers just an absent
    // key, so 0 is replaced here.
    if (e.porta == 0)
        e.porta = 2411;
    return e;
}

QString ConsultorioDaEstacao()
{
    const QString c = WS_UNIDADE::leIni(IniUser, "main", "consultorio", QStringLiteral("1")).trimmed();
    // Covers a key that is present but blank, which the ini default does not.
    return c.isEmpty() ? QStringLiteral("1") : c;
}

bool RegistraChamadaAtendimento(db::DataSet& cps1, int profissional, const QString* consultorio)
{
    const db::Field& chamador = cps1.field(QStringLiteral("CHAMADORPROF"));
    // Null and blank both mean not yet called, and then no question is asked.
    if (!chamador.isNull() && !chamador.asString().trimmed().isEmpty()) {
        const QString quem =
            chamador.asInteger() == profissional ? QStringLiteral("Você mesmo!") : chamador.asString().trimmed();
        const QDateTime quando = cps1.field(QStringLiteral("CHAMADORHORA")).asDateTime();
        if (!ui::Dialogs::ask(QStringLiteral("Atendimento já foi Chamado por outro profissional.\rProfissional: ") + quem +
                              QStringLiteral("\r") + QStringLiteral("Chamado em ") +
                              (quando.isValid() ? util::formatDateTime(quando) : QString()) + QStringLiteral("\r") +
                              QStringLiteral("Deseja chamar novamente?")))
            return false;
    }
    // A row already being edited or inserted is kept as it is, so changes pending on it are posted
    // together with the call.
    if (cps1.state() != db::State::Edit && cps1.state() != db::State::Insert)
        cps1.edit();
    cps1.field(QStringLiteral("CHAMADORPROF")).setValue(profissional);
    cps1.field(QStringLiteral("CHAMADORHORA")).setValue(QDateTime::currentDateTime());
    // A null pointer leaves CONSULTORIO untouched; a pointer to an empty text overwrites it.
    if (consultorio)
        cps1.field(QStringLiteral("CONSULTORIO")).setValue(*consultorio);
    cps1.post();
    return true;
}
