// The parameter editor over the main data module on a fresh database, with a search
// clock the test advances and scripted message boxes.
#pragma once

#include <memory>

#include "platform/ui/testing/ScriptedDialogs.h"
#include "data/configuracao/xEditorParametros.h"
#include "fixtures/dados/DadosFixture.h"

namespace configuracaotest {

// A search clock that ticks only when the test advances it.
class RelogioManual : public TemporizadorBusca {
public:
    void inicia(int intervaloMs) override
    {
        intervalo = intervaloMs;
        ativo_ = true;
        decorrido_ = 0;
    }
    void para() override { ativo_ = false; }
    bool ativo() const override { return ativo_; }
    // Lets `ms` pass: one tick per elapsed interval while running.
    void avanca(int ms)
    {
        for (int t = 0; t < ms && ativo_; ++t)
            if (++decorrido_ % intervalo == 0 && aoDisparar)
                aoDisparar();
    }
    int intervalo = 0;

private:
    bool ativo_ = false;
    int decorrido_ = 0;
};

class EditorTest : public dadostest::DadosTest {
protected:
    void TearDown() override;

    int parametro(const QString& sistema, const QString& chave, const QVariant& valor, const QString& grupo = {},
                  const QString& descricao = {});
    // The editor shown, its clock replaced; `codigo` loaded.
    TEditorParametros& editor(TEditorParametros::Modo modo, const QString& codigo = QStringLiteral("VORSTAL"));
    // The keys the grid lists, in its order.
    QStringList chaves();
    QVariant coluna(int indice, const QString& nome);

    ui::testing::ScriptedDialogs dialogs;
    RelogioManual* relogio = nullptr;
    std::unique_ptr<TEditorParametros> editor_;
};

}  // namespace configuracaotest
