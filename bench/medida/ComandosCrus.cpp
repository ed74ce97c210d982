/*
 * Records the statements and commits that pass through the database layer and replays them
 * straight on Firebird's own interface, so the same work can be timed without the layer.
 * GravaComandos listens to the trace and keeps an ordered list, in which an entry without text is
 * a commit. ClienteCru takes that list, prepares each distinct text once, binds the recorded
 * values into the engine's message buffer and executes. The times it adds up share the list's
 * indexes, which is how Descreve puts them side by side.
 */
#include "medida/ComandosCrus.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <firebird/Interface.h>
#include <stdexcept>

#include "platform/util/Currency.h"

namespace medida {
namespace {
namespace WS_UNIDADE {

using namespace Firebird;

// Subtracted from Qt's Julian day to get the engine's: 01/01/2000 is 2451545, which becomes 51544.
constexpr int kJulianoDaEpoca = 2400001;   // the engine counts days from 17/11/1858

qint64 Potencia10(int n)
{
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// A number as the integer a column of `escala` decimals keeps.
qint64 Escalado(const QVariant& v, int escala)
{
    if (v.canConvert<util::Currency>() && v.userType() == qMetaTypeId<util::Currency>()) {
        const qint64 bruto = v.value<util::Currency>().raw();   // ten-thousandths
        if (escala == 4)
            return bruto;
        // Going to fewer decimals truncates: 12.3456 is kept as 123456, and with two decimals it
        // becomes 1234.
        if (escala < 4)
            return bruto / Potencia10(4 - escala);
        return bruto * Potencia10(escala - 4);
    }
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QString:
        // Rounding matters because the product may fall just short: 0.29 times 100 is
        // 28.999999999999996 in a double, which a plain cast would turn into 28.
        return qint64(std::llround(v.toDouble() * double(Potencia10(escala))));
    default:
        return v.toLongLong() * Potencia10(escala);
    }
}

template <typename T>
void Guarda(unsigned char* p, T valor)
{
    // Copies bytes instead of writing through a cast pointer, so the place in the byte buffer
    // needs no particular alignment.
    std::memcpy(p, &valor, sizeof valor);
}


}  // namespace WS_UNIDADE
}  // namespace

GravaComandos::GravaComandos()
{
    db::trace::setListener(this);
}

GravaComandos::~GravaComandos()
{
    // Leaves no listener at all instead of putting back an earlier one, so the lives of two
    // recorders must not overlap.
    db::trace::setListener(nullptr);
}

void GravaComandos::statement(const QString& text, const std::vector<const QVariant*>& values, bool select)
{
    ComandoGravado c;
    c.texto = text;
    c.consulta = select;
    // The pointers belong to the caller, so the values themselves are copied to last until the
    // replay.
    for (const QVariant* v : values)
        c.valores.push_back(*v);
    comandos.push_back(std::move(c));
}

void GravaComandos::commit(bool retaining)
{
    // The text stays empty, and that is what marks the entry as a commit for rodaTodos and
    // Descreve.
    ComandoGravado c;
    c.retendo = retaining;
    comandos.push_back(std::move(c));
}

using namespace Firebird;

// The state of one connection: at most one open transaction and the statements prepared so far.
// The wrapper turns an engine error into an FbException, so the calls need no check of their own.
// The master interface is declared before provider and util because they are initialised from it.
struct ClienteCru::Impl {
    ThrowStatusWrapper status{fb_get_master_interface()->getStatus()};
    IMaster* master = fb_get_master_interface();
    IProvider* provider = master->getDispatcher();
    IUtil* util = master->getUtilInterface();
    IAttachment* att = nullptr;
    ITransaction* tra = nullptr;
    struct Preparado {
        IStatement* comando = nullptr;
        IMessageMetadata* entrada = nullptr;
        IMessageMetadata* saida = nullptr;
        std::vector<unsigned char> bufferEntrada;
        std::vector<unsigned char> bufferSaida;
    };
    // Keyed by the SQL text. Statements belong to the connection, so they stay usable after a
    // commit or rollback, and a map keeps references to its entries valid as others are added.
    std::map<QString, Preparado> preparados;

    ITransaction* transacao()
    {
        // Opened on first need, so the first command after a full commit starts the next
        // transaction. With nowait a lock conflict fails at once instead of adding waiting time to
        // the measure.
        if (!tra) {
            const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                         isc_tpb_nowait};
            tra = att->startTransaction(&status, sizeof tpb, tpb);
        }
        return tra;
    }

    Preparado& prepara(const QString& texto)
    {
        auto it = preparados.find(texto);
        if (it != preparados.end())
            return it->second;
        Preparado p;
        const QByteArray sql = texto.toUtf8();
        p.comando = att->prepare(&status, transacao(), unsigned(sql.size()), sql.constData(), 3,
                                 IStatement::PREPARE_PREFETCH_METADATA);
        p.entrada = p.comando->getInputMetadata(&status);
        p.saida = p.comando->getOutputMetadata(&status);
        // The engine's metadata gives the size and layout of both messages. The buffers are
        // allocated once and reused in each execution of this text.
        p.bufferEntrada.resize(p.entrada->getMessageLength(&status));
        p.bufferSaida.resize(p.saida->getMessageLength(&status));
        return preparados.emplace(texto, std::move(p)).first->second;
    }

    void preenche(Preparado& p, const std::vector<QVariant>& valores)
    {
        using namespace WS_UNIDADE;
        const unsigned n = p.entrada->getCount(&status);
        if (n != valores.size())
            throw std::runtime_error("parameter count differs from the recorded values");
        for (unsigned i = 0; i < n; ++i) {
            unsigned char* b = p.bufferEntrada.data();
            unsigned char* lugar = b + p.entrada->getOffset(&status, i);
            // The flag is -1 for null and 0 otherwise. It is written both ways because the buffer
            // still holds the previous execution's flags.
            auto* nulo = reinterpret_cast<short*>(b + p.entrada->getNullOffset(&status, i));
            QVariant v = valores[i];
            if (v.isNull() || !v.isValid()) {
                *nulo = -1;
                continue;
            }
            *nulo = 0;
            // The lowest bit of a type code only says that the value may be null, so it is cleared
            // to match the cases below.
            const unsigned tipo = p.entrada->getType(&status, i) & ~1u;
            // The engine gives decimals as a negative exponent: two decimals arrive as -2 and
            // become 2 here.
            const int escala = -p.entrada->getScale(&status, i);
            const unsigned tamanho = p.entrada->getLength(&status, i);
            switch (tipo) {
            case SQL_VARYING:
            case SQL_TEXT: {
                const QByteArray texto = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
                // Both sizes are in bytes, so accented letters count double in UTF-8. The check
                // keeps the copies below inside the parameter's place in the buffer.
                if (unsigned(texto.size()) > tamanho)
                    throw std::runtime_error("recorded text longer than its parameter");
                if (tipo == SQL_VARYING) {
                    // A varying text is a two-byte length followed by the characters, with no
                    // padding.
                    Guarda<unsigned short>(lugar, static_cast<unsigned short>(texto.size()));
                    std::memcpy(lugar + 2, texto.constData(), size_t(texto.size()));
                } else {
                    // A fixed text fills its whole length, and the spaces also cover what a longer
                    // earlier value left there.
                    std::memset(lugar, ' ', tamanho);
                    std::memcpy(lugar, texto.constData(), size_t(texto.size()));
                }
                break;
            }
            case SQL_SHORT:
                Guarda<short>(lugar, short(Escalado(v, escala)));
                break;
            case SQL_LONG:
                Guarda<ISC_LONG>(lugar, ISC_LONG(Escalado(v, escala)));
                break;
            case SQL_INT64: {
                Guarda<ISC_INT64>(lugar, ISC_INT64(Escalado(v, escala)));
                break;
            }
            case SQL_FLOAT:
                Guarda<float>(lugar, float(v.userType() == qMetaTypeId<util::Currency>()
                                               ? v.value<util::Currency>().toDouble()
                                               : v.toDouble()));
                break;
            case SQL_DOUBLE:
            case SQL_D_FLOAT:
                Guarda<double>(lugar, v.userType() == qMetaTypeId<util::Currency>() ? v.value<util::Currency>().toDouble()
                                                                                   : v.toDouble());
                break;
            case SQL_TYPE_DATE: {
                const QDate data = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
                Guarda<ISC_DATE>(lugar, ISC_DATE(data.toJulianDay() - kJulianoDaEpoca));
                break;
            }
            case SQL_TYPE_TIME: {
                const QTime hora = v.typeId() == QMetaType::QDateTime ? v.toDateTime().time() : v.toTime();
                // The engine counts time in ten-thousandths of a second: 08:30 is 30600000 ms,
                // stored as 306000000.
                Guarda<ISC_TIME>(lugar, ISC_TIME(hora.msecsSinceStartOfDay()) * 10);
                break;
            }
            case SQL_TIMESTAMP: {
                const QDateTime momento = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
                ISC_TIMESTAMP ts;
                ts.timestamp_date = ISC_DATE(momento.date().toJulianDay() - kJulianoDaEpoca);
                ts.timestamp_time = ISC_TIME(momento.time().msecsSinceStartOfDay()) * 10;
                Guarda(lugar, ts);
                break;
            }
            case SQL_BOOLEAN:
                *lugar = v.toBool() ? 1 : 0;
                break;
            case SQL_BLOB: {
                const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
                // The message carries only the blob's id. The blob is written first, in the
                // transaction that will run the statement, because a new blob's id means nothing
                // outside it.
                ISC_QUAD id;
                IBlob* blob = att->createBlob(&status, transacao(), &id, 0, nullptr);
                blob->putSegment(&status, unsigned(bytes.size()), bytes.constData());
                blob->close(&status);
                Guarda(lugar, id);
                break;
            }
            default:
                *nulo = -1;   // a parameter the engine takes as null (IS NULL tests)
                break;
            }
        }
    }
};

ClienteCru::ClienteCru(const QString& banco, const QString& usuario_) : d(std::make_unique<Impl>())
{
    using namespace Firebird;
    IXpbBuilder* dpb = d->util->getXpbBuilder(&d->status, IXpbBuilder::DPB, nullptr, 0);
    const QByteArray usuario = usuario_.toUtf8();
    const QByteArray senha = qgetenv("WS_TEST_FB_PASSWORD");
    dpb->insertString(&d->status, isc_dpb_user_name, usuario.constData());
    if (!senha.isEmpty())
        dpb->insertString(&d->status, isc_dpb_password, senha.constData());
    // Matches the UTF-8 bytes that prepara and preenche send.
    dpb->insertString(&d->status, isc_dpb_lc_ctype, "UTF8");
    const QByteArray arquivo = banco.toUtf8();
    d->att = d->provider->attachDatabase(&d->status, arquivo.constData(), dpb->getBufferLength(&d->status),
                                         dpb->getBuffer(&d->status));
    // Only after attaching, since the parameter buffer belongs to the builder.
    dpb->dispose();
}

ClienteCru::~ClienteCru()
{
    // Statements go before the transaction and the connection they depend on. Errors are swallowed
    // because a destructor must not throw, and status goes last because the calls above report
    // through it.
    try {
        for (auto& [texto, p] : d->preparados) {
            p.entrada->release();
            p.saida->release();
            p.comando->free(&d->status);
        }
        if (d->tra)
            d->tra->commit(&d->status);
        d->att->detach(&d->status);
    } catch (...) {
    }
    d->provider->release();
    d->status.dispose();
}

void ClienteCru::roda(const std::vector<ComandoGravado>& comandos)
{
    using namespace Firebird;
    try {
        rodaTodos(comandos);
    } catch (const FbException& e) {
        // What the engine refused, in its words; the replay's transaction goes with it, so
        // that the next replay starts clean.
        char texto[1024];
        d->util->formatStatus(texto, sizeof texto, e.getStatus());
        if (d->tra) {
            // A rollback that fails too, as on a lost connection, must not replace the message
            // already formatted.
            try {
                d->tra->rollback(&d->status);
            } catch (...) {
            }
            d->tra = nullptr;
        }
        throw std::runtime_error(texto);
    }
}

void ClienteCru::rodaTodos(const std::vector<ComandoGravado>& comandos)
{
    using namespace Firebird;
    // Only grows, and each replay adds to what is there, so the totals over several replays must
    // be divided by their number, as Descreve does.
    if (tempos && tempos->size() < comandos.size())
        tempos->resize(comandos.size(), 0.0);
    for (size_t i = 0; i < comandos.size(); ++i) {
        const ComandoGravado& c = comandos[i];
        const auto inicio = std::chrono::steady_clock::now();
        // Adds the time in its destructor, so a command that leaves through continue or an
        // exception is counted too. The clock starts before prepara, so the first use of a text
        // includes its preparation.
        struct Conta {
            std::vector<double>* tempos;
            size_t i;
            std::chrono::steady_clock::time_point inicio;
            ~Conta()
            {
                if (tempos)
                    (*tempos)[i] += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - inicio).count();
            }
        } conta{tempos, i, inicio};
        if (c.texto.isEmpty()) {
            if (!d->tra)
                continue;
            if (c.retendo) {
                d->tra->commitRetaining(&d->status);
            } else {
                d->tra->commit(&d->status);
                // A full commit ends the transaction, so the pointer is cleared and transacao()
                // opens another. A retaining commit keeps the same one open.
                d->tra = nullptr;
            }
            continue;
        }
        Impl::Preparado& p = d->prepara(c.texto);
        d->preenche(p, c.valores);
        // Stays null when the statement returns no columns. A non-select that returns values, such
        // as INSERT with RETURNING, gets its row in bufferSaida.
        IMessageMetadata* saida = p.saida->getCount(&d->status) > 0 ? p.saida : nullptr;
        const bool consulta = p.comando->getType(&d->status) == isc_info_sql_stmt_select
                              || p.comando->getType(&d->status) == isc_info_sql_stmt_select_for_upd;
        if (consulta) {
            IResultSet* cursor = p.comando->openCursor(&d->status, d->transacao(), p.entrada, p.bufferEntrada.data(),
                                                        saida, 0);
            // Reads through to the last row so that the cost of bringing them is measured. Each
            // row overwrites the one before, and none is looked at.
            while (cursor->fetchNext(&d->status, p.bufferSaida.data()) == IStatus::RESULT_OK) {
            }
            // The statement is kept for reuse and could not open another cursor while this one was
            // open.
            cursor->close(&d->status);
        } else {
            p.comando->execute(&d->status, d->transacao(), p.entrada, p.bufferEntrada.data(), saida,
                               saida ? p.bufferSaida.data() : nullptr);
        }
    }
}

QString Descreve(const std::vector<ComandoGravado>& comandos, const std::vector<double>& tempos, int vezes)
{
    QString texto;
    for (size_t i = 0; i < comandos.size(); ++i) {
        const ComandoGravado& c = comandos[i];
        // The mean per replay: 900 µs over 3 replays shows as 300.0. The lower bound of 1 avoids
        // dividing by zero, and commands without a recorded time show none.
        if (i < tempos.size())
            texto += QStringLiteral("%1 µs  ").arg(tempos[i] / std::max(vezes, 1), 7, 'f', 1);
        if (c.texto.isEmpty()) {
            texto += c.retendo ? QStringLiteral("COMMIT RETAINING\n") : QStringLiteral("COMMIT\n");
            continue;
        }
        QStringList valores;
        for (const QVariant& v : c.valores)
            valores << (v.isNull() ? QStringLiteral("null") : v.toString());
        texto += c.texto.simplified() + QStringLiteral("  [") + valores.join(QStringLiteral(", ")) + QStringLiteral("]\n");
    }
    return texto;
}

}  // namespace medida
