// Calling the appointment's patient to the user's consulting room on the waiting-room
// panel. The earlier call of the professional today and this one are written as one unit
// with the professional's row held, so that two desks calling at once leave one patient
// called; the panel is told afterwards and its silence changes nothing stored.
#include <QAction>
#include <QDateTime>

#include "core/xParametros.h"
#include "data/agenda/xConsultorioAtendimento.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "platform/devices/PainelChamada.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/IniFile.h"
#include "reception/agenda/xRegMarcacao.h"

void TRegMarcacao::ChamarPaciente1Click()
{
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active() || m.isEmpty() || m.state() != db::State::Browse)
        return;
    // The room first: with none chosen in this run the room dialog asks; a cancel calls nobody.
    if (NumeroSala <= 0) {
        const auto& pergunta = PerguntaConsultorio();
        const std::optional<int> sala = pergunta ? pergunta(this) : std::nullopt;
        if (!sala || *sala <= 0)
            return;
        NumeroSala = *sala;
    }
    const int numero = m.field(QStringLiteral("NUMERO")).asInteger();
    const int medico = m.field(QStringLiteral("A_MEDICOS")).asInteger();
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    {
        db::UnitOfWork unidade(*tr);
        // Another desk calling for this professional holds the row until its call is stored.
        db::scalar(banco, QStringLiteral("SELECT A_MEDICOS FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS WITH LOCK"),
                   {{QStringLiteral("A_MEDICOS"), medico}}, tr);
        db::scalar(banco, QStringLiteral("SELECT NUMERO FROM MARCACAO WHERE NUMERO = :NUMERO WITH LOCK"),
                   {{QStringLiteral("NUMERO"), numero}}, tr);
        const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
        const QVariant anterior = db::scalar(
            banco,
            QStringLiteral("SELECT FIRST 1 NUMERO FROM MARCACAO WHERE A_MEDICOS = :A_MEDICOS AND STATUS = 10 "
                           "AND DATASINC >= :HOJE AND DATASINC < :AMANHA AND NUMERO <> :NUMERO ORDER BY DATASINC"),
            {{QStringLiteral("A_MEDICOS"), medico},
             {QStringLiteral("HOJE"), hoje},
             {QStringLiteral("AMANHA"), hoje.addDays(1)},
             {QStringLiteral("NUMERO"), numero}},
            tr);
        if (!anterior.isNull()) {
            Dados->ExecutaSQL(QStringLiteral("UPDATE MARCACAO SET STATUS = 2 WHERE NUMERO = :NUMERO"),
                              {{QStringLiteral("NUMERO"), anterior}});
            m.refresh();
            m.locate(QStringLiteral("NUMERO"), numero);
        }
        try {
            m.edit();
            m.field(QStringLiteral("STATUS")).setValue(10);
            m.field(QStringLiteral("SALA")).setValue(QString::number(NumeroSala));
            // The moment of the call marks it as today's for the release by the next one.
            m.field(QStringLiteral("DATASINC")).setValue(QDateTime::currentDateTime());
            if (parametro("RegHoraChegadaPainel") == QLatin1String("S"))
                m.field(QStringLiteral("HORA1")).setValue(QDateTime(QDate(1899, 12, 30), QTime::currentTime()));
            m.post();
        } catch (...) {
            if (m.state() == db::State::Edit)
                m.cancel();
            throw;
        }
        unidade.commit();
    }

    const QString painel = BuscaParametroUsuario(QStringLiteral("paineldechamada"));
    if (painel.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Favor configurar o parametro de paineldechamada no cadastro do usuario"));
        return;
    }
    if (painel == QLatin1String("S") && IniUser) {
        ChamaPainel.Address = IniUser->readString(QStringLiteral("main"), QStringLiteral("painelchamada")).trimmed();
        ChamaPainel.Port = quint16(IniUser->readString(QStringLiteral("main"), QStringLiteral("painelchamadaporta"),
                                                       QString::number(devices::ProtocoloPainelChamada::kPortaPadrao))
                                       .trimmed()
                                       .toUInt());
    }
    ChamaPainelConnect();
}

void TRegMarcacao::ChamaPainelConnect()
{
    db::DataSet& m = *Dados->Marcacao;
    // There is no built-in panel: without an address nothing is sent.
    if (!m.active() || m.isEmpty() || ChamaPainel.Address.isEmpty())
        return;
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT MARCACAO.PACIENTE, SALA.NOME FROM MARCACAO "
                            "INNER JOIN SALA ON (MARCACAO.SALA = SALA.SALA) WHERE MARCACAO.NUMERO = :NUMERO"));
    q.param(QStringLiteral("NUMERO")).setValue(m.field(QStringLiteral("NUMERO")).value());
    q.execute();
    if (!q.next())
        return;
    const QString paciente = q.value(0).toString();
    const QString sala = q.value(1).toString();
    q.close();
    if (!devices::ProtocoloPainelChamada::envia(ChamaPainel.Address, ChamaPainel.Port,
                                                devices::ProtocoloPainelChamada::Sala(paciente, sala)))
        ui::Dialogs::information(QStringLiteral("Painel de Chamada Ocupado. tentar\rNovamente em instantes"));
}
