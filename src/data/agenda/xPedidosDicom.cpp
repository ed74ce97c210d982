/*
 * Creates the exam requests for the X-ray codes of one prescription, one row in CPS6 per call of
 * Inclui. A call checks the setting and the code, places CPS1 on the prescription's attendance,
 * draws a number if the object has none yet, then appends and posts. The number lives in the
 * object, so use one object for a whole run and a new one for the next. A guard marks the shared
 * data and rules objects while the row is made and restores them afterwards.
 */
#include "data/agenda/xPedidosDicom.h"

#include "data/agenda/xAgendaComum.h"
#include "data/agenda/xRegrasPedidoExame.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/util/IniFile.h"

TPedidosDicom::TPedidosDicom(TDados& dados, TRegrasPedidoExame& regras, qint64 prescricao)
    : d(dados), regras_(regras), prescricao_(prescricao)
{
}

bool TPedidosDicom::Numera()
{
    // Any text that is not blank turns the numbering on; no configuration file means off.
    return IniConfig && !IniConfig->readString(QStringLiteral("main"), QStringLiteral("dicom")).trimmed().isEmpty();
}

bool TPedidosDicom::RaioX(const QString& codigoAmb)
{
    const QString c = codigoAmb.trimmed();
    // Text order equals numeric order only at equal length: the nine-character "320000001" would
    // otherwise fall inside the first range.
    if (c.size() != 8)
        return false;
    return (c >= QLatin1String("32000000") && c <= QLatin1String("32999999")) ||
           (c >= QLatin1String("40801128") && c <= QLatin1String("40812995"));
}

namespace {

// Puts back on every path what the run changed for the time of one request.
class Guarda {
public:
    // The old values are saved in the initializer list, before the body overwrites them.
    Guarda(TDados& d, TRegrasPedidoExame& regras, qint64 prescricao)
        : d_(d), regras_(regras), vemPrescricao_(d.VemPrescricao), emTrava_(regras.PrescricaoEmTrava)
    {
        d_.VemPrescricao = true;   // one of the prescription's exam-ordering actions
        regras_.PrescricaoEmTrava = prescricao;
    }
    ~Guarda()
    {
        d_.VemPrescricao = vemPrescricao_;
        regras_.PrescricaoEmTrava = emTrava_;
    }

private:
    TDados& d_;
    TRegrasPedidoExame& regras_;
    bool vemPrescricao_;
    qint64 emTrava_;
};

}  // namespace

bool TPedidosDicom::Inclui(const QString& codigoAmb, qint64 exame)
{
    const QString codigo = codigoAmb.trimmed();
    if (!Numera() || !RaioX(codigo))
        return false;

    const QVariant atendimento = agenda::Valor(d, QStringLiteral("SELECT CODIGOCPS FROM NOTAMED WHERE A_NOTAMED = :A_NOTAMED"),
                                               {{QStringLiteral("A_NOTAMED"), prescricao_}});
    if (atendimento.isNull())
        throw db::DataError(QStringLiteral("Prescrição %1 não encontrada").arg(prescricao_));
    db::DataSet& cps1 = *d.CPS1;
    const auto noAtendimento = [&] {
        return cps1.active() && !cps1.isEmpty() &&
               cps1.field(QStringLiteral("CODIGOCPS")).asLargeInt() == atendimento.toLongLong();
    };
    if (!noAtendimento())
        d.PosicionaNaChave(cps1, atendimento);
    // The same test runs again after the move to confirm that CPS1 reached the attendance;
    // otherwise the request would be made on another one's row.
    if (!noAtendimento())
        throw db::DataError(QStringLiteral("Atendimento %1 não encontrado").arg(atendimento.toLongLong()));

    // Drawn after the checks because a Firebird generator does not go back on rollback. If the
    // post below fails, the number stays in the object and serves the next call.
    if (dicom_ == 0)
        dicom_ = agenda::Valor(d, QStringLiteral("SELECT GEN_ID(GEN_DICOM, 1) FROM RDB$DATABASE"), {}).toInt();

    db::DataSet& pedidos = *d.CPS6;
    // Declared outside the try, so the marks hold from the append to the post and also during the
    // cancel in the handler.
    const Guarda guarda(d, regras_, prescricao_);
    try {
        if (!pedidos.active())
            pedidos.open();
        pedidos.append();
        pedidos.field(QStringLiteral("CODIGOAMB")).setValue(codigo);
        pedidos.field(QStringLiteral("DICOM")).setValue(dicom_);
        pedidos.field(QStringLiteral("PRESCRICAO")).setValue(prescricao_);
        if (exame > 0)
            pedidos.field(QStringLiteral("EXAME")).setValue(exame);
        pedidos.post();
    } catch (...) {
        // A failure in the open leaves no row to cancel, hence the state test. The exception then
        // goes on to the caller.
        if (pedidos.state() == db::State::Insert)
            pedidos.cancel();
        throw;
    }
    return true;
}
