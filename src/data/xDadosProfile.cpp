// The dataset work that follows the login: the lists the desks need at once are opened
// on the interface thread in queued steps, so the main window stays responsive.
#include "data/xDados.h"

#include <QMetaObject>
#include <QPointer>

#include "platform/db/Statement.h"
#include "platform/ui/ExceptionGuard.h"

namespace {

void emSeguida(QObject* contexto, std::function<void()> passo)
{
    QMetaObject::invokeMethod(contexto, std::move(passo), Qt::QueuedConnection);
}

}  // namespace

void TDados::AbreDadosDoPerfil(std::function<void()> concluido, std::function<void()> terminado,
                               std::function<void(const QString& rotulo)> etapa)
{
    std::vector<std::function<void()>> passos;
    const auto mostra = [etapa](const QString& rotulo) {
        if (etapa)
            etapa(rotulo);
    };
    const auto abre = [mostra](db::DataSet* ds, const QString& rotulo) {
        return [ds, mostra, rotulo] {
            if (!ds->active()) {
                mostra(rotulo);
                ds->open();
            }
        };
    };
    passos.push_back(abre(Medicos, QStringLiteral("Profissionais")));
    passos.push_back([this, mostra] {
        if (Paciente->active())
            return;
        mostra(QStringLiteral("Paciente"));
        // The newest patient, without opening the dataset.
        const QVariant ultimo = db::scalar(*conexoes_.Fatura, QStringLiteral("SELECT GEN_ID(GEN_CODIGOPAC, 0) FROM RDB$DATABASE"),
                                           {}, conexoes_.TransFatura);
        const LinhaChave& linha = linhasChave_.value(Paciente);
        Paciente->sql().setLine(linha.linha, linha.condicao);
        Paciente->param(QStringLiteral("CODIGOPAC")).setValue(ultimo);
    });
    passos.push_back(abre(Convenio, QStringLiteral("Convênio")));
    passos.push_back([this, mostra] {
        if (!Especialidade->active()) {
            mostra(QStringLiteral("Especialidade"));
            Especialidade->open();
            Especialidade->moveBy(15);
            Especialidade->first();
        }
    });
    passos.push_back(abre(Feriados, QStringLiteral("Feriados")));
    passos.push_back(abre(TabelaHon, QStringLiteral("Tabela Honorários")));
    passos.push_back(abre(MatMed, QStringLiteral("Material / Medicamento")));
    if (concluido)
        passos.push_back(std::move(concluido));

    auto fila = std::make_shared<std::vector<std::function<void()>>>(std::move(passos));
    auto fim = std::make_shared<std::function<void()>>(std::move(terminado));
    auto proximo = std::make_shared<std::function<void(size_t)>>();
    QPointer<TDados> eu(this);
    *proximo = [eu, fila, fim, proximo](size_t i) {
        if (!eu || i >= fila->size()) {
            // Ends the cycle of shared references; this call's captures go with it.
            const auto termina = eu ? *fim : std::function<void()>();
            auto manter = proximo;
            *proximo = nullptr;
            if (termina)
                ui::guarded(termina);
            return;
        }
        emSeguida(eu, [eu, fila, fim, proximo, i] {
            if (!eu)
                return;
            // A failing step ends the work; its error goes to the handler, not through the
            // event loop.
            if (!ui::guarded((*fila)[i])) {
                *proximo = nullptr;
                if (*fim)
                    ui::guarded(*fim);
                return;
            }
            if (*proximo)
                (*proximo)(i + 1);
        });
    };
    (*proximo)(0);
}
