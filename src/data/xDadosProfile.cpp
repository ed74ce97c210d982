// The dataset work that follows the login: the lists the desks need at once are opened
// on the interface thread in queued steps, so the main window stays responsive.
#include "data/xDados.h"

#include <QMetaObject>
#include <QPointer>

#include "platform/db/Statement.h"

namespace {

void emSeguida(QObject* contexto, std::function<void()> passo)
{
    QMetaObject::invokeMethod(contexto, std::move(passo), Qt::QueuedConnection);
}

}  // namespace

void TDados::AbreDadosDoPerfil(std::function<void()> concluido)
{
    std::vector<std::function<void()>> passos;
    const auto abre = [](db::DataSet* ds) {
        return [ds] {
            if (!ds->active())
                ds->open();
        };
    };
    passos.push_back(abre(Medicos));
    passos.push_back(abre(Convenio));
    passos.push_back([this] {
        if (!Especialidade->active()) {
            Especialidade->open();
            Especialidade->moveBy(15);
            Especialidade->first();
        }
    });
    passos.push_back(abre(Feriados));
    passos.push_back(abre(TabelaHon));
    passos.push_back(abre(MatMed));
    passos.push_back([this] {
        // The newest patient, without opening the dataset.
        const QVariant ultimo = db::scalar(*conexoes_.Fatura, QStringLiteral("SELECT GEN_ID(GEN_CODIGOPAC, 0) FROM RDB$DATABASE"),
                                           {}, conexoes_.TransFatura);
        const LinhaChave& linha = linhasChave_.value(Paciente);
        Paciente->close();
        Paciente->sql().setLine(linha.linha, linha.condicao);
        Paciente->param(QStringLiteral("CODIGOPAC")).setValue(ultimo);
    });
    if (concluido)
        passos.push_back(std::move(concluido));

    auto fila = std::make_shared<std::vector<std::function<void()>>>(std::move(passos));
    auto proximo = std::make_shared<std::function<void(size_t)>>();
    QPointer<TDados> eu(this);
    *proximo = [eu, fila, proximo](size_t i) {
        if (!eu || i >= fila->size()) {
            *proximo = nullptr;   // ends the cycle of shared references
            return;
        }
        emSeguida(eu, [eu, fila, proximo, i] {
            if (!eu)
                return;
            try {
                (*fila)[i]();
            } catch (...) {
                *proximo = nullptr;   // a failing step ends the work; the handler reports it
                throw;
            }
            if (*proximo)
                (*proximo)(i + 1);
        });
    };
    (*proximo)(0);
}
