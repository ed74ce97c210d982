// The sepsis notice after a note is saved: the latest vital-sign row of the attendance
// is scored, whatever annotation came after it.
#include <QPushButton>

#include "CartaFixture.h"
#include "data/xIndicacaoSepse.h"
#include "inpatient/nursing/xRotaSepse.h"
#include "platform/db/DataSet.h"

namespace {

using cartatest::CartaTest;

class CartaSepse : public CartaTest {
protected:
    void SetUp() override
    {
        CartaTest::SetUp();
        internacao();
    }
    int sinais(const QDateTime& quando, const QVariantMap& valores)
    {
        QVariantMap m = valores;
        m.insert(QStringLiteral("CONTEUDO"), QStringLiteral("SINAIS VITAIS"));
        return nota(kUsuario, quando, QStringLiteral("7"), m);
    }
    // A physician's note written and confirmed on the chart; true when the notice showed.
    bool notaMostraAviso()
    {
        const int antes = modal.count<TRotaSepse>();
        carta->Incluir()->click();
        carta->Evolucao->field("CONTEUDO").setValue(QStringLiteral("evolucao"));
        carta->Confirmar()->click();
        EXPECT_EQ(carta->Evolucao->state(), db::State::Browse);
        return modal.count<TRotaSepse>() > antes;
    }
    static QDateTime horasAtras(int h) { return QDateTime::currentDateTime().addSecs(-3600 * h); }
};

struct CasoSepse {
    const char* nome;
    QVariantMap sinais;
    int nivel;
};

TEST_F(CartaSepse, nivelDosSinais)
{
    const CasoSepse casos[] = {
        {"sistolica_90_sozinha", {{"PAS", 90}}, 2},
        {"febre_e_taquicardia", {{"TEMPERATURA", 37.8}, {"FC", 91}}, 1},
        {"quatro_alterados_e_sonolencia",
         {{"TEMPERATURA", 39.0}, {"FC", 120}, {"FR", 28}, {"SO2", 88}, {"SONOLENCIA", "S"}},
         2},
        {"nada_registrado", {}, 0},
    };
    int h = 20;
    for (const CasoSepse& c : casos) {
        SCOPED_TRACE(c.nome);
        sinais(horasAtras(h--), c.sinais);
        EXPECT_EQ(NivelSepse(UltimaAvaliacaoSepse(db(), nullptr, codigocps, true)), c.nivel);
    }
}

TEST_F(CartaSepse, avisoSegueOsUltimosSinaisVitais)
{
    modal.answer<TRotaSepse>([](TRotaSepse& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Indicação de rota septe"));
        f.Ciente->click();
    });
    criaCarta();
    sinais(horasAtras(5), {{"PAS", 90}});
    EXPECT_TRUE(notaMostraAviso());
    // An annotation written later does not hide the vital-sign row.
    nota(kUsuario, horasAtras(4), QStringLiteral("7"), {{"CONTEUDO", "paciente dormindo"}});
    EXPECT_TRUE(notaMostraAviso());
    // Newer vital signs with a count of 1 do not raise it.
    sinais(horasAtras(3), {{"TEMPERATURA", 37.8}, {"FC", 91}});
    EXPECT_FALSE(notaMostraAviso());
}

}  // namespace
