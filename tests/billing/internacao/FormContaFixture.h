// The account print dialog on a fixture stay of four periods (treatments 1, 12, 15 and 2:
// the first closed, the second closed and billed, the third sent and open, the fourth
// open), with stand-ins in every print member that record what each print receives.
#pragma once

#include <vector>

#include "PeriodosFixture.h"
#include "billing/internacao/xFormConta.h"
#include "billing/internacao/xGanchosContaInternamento.h"

namespace formcontatest {

struct Impressoes {
    std::vector<EscolhasContaInternacao> contaPadrao;
    std::vector<std::pair<EscolhasContaInternacao, bool>> contaGlosa;
    struct Auditoria {
        int codigocps;
        QList<int> tratamentos;
        QDate inicio, fim;
    };
    std::vector<Auditoria> auditoria;
    std::vector<std::pair<LayoutResumoInternacao, EscolhasContaInternacao>> resumo;
    std::vector<ArgumentosGuiaResumo> guiaResumo;
    std::vector<EscolhasContaInternacao> verso;
    struct Despesas {
        LayoutOutrasDespesas layout;
        EscolhasContaInternacao escolhas;
        bool retiraPacote;
    };
    std::vector<Despesas> despesas;
    std::vector<PedidoHonorarioIndividual> honorario;
    std::vector<int> resumoHonorarios;
    int prontuario = 0;
};

class FormConta : public periodostest::Periodos {
protected:
    void SetUp() override;
    void TearDown() override;

    // The stay: billing day = referencia(); its periods' keys in list order.
    int estadia(const QVariantMap& colunasAtendimento = {});
    // The dialog kept for the run, activated as its opener does.
    TFormConta& abre();
    // A service item of a kind in a period, on a day and hour, with its charge flag.
    int item(int inter2no, const QString& codigo, const QString& tipo, const QDate& dia, const QString& cobrar = "S",
             const QVariantMap& colunas = {});
    void marca(TFormConta& f, const QList<int>& linhas);   // ticks exactly these rows (0-based)

    int cps = 0;
    QList<int> periodos;
    Impressoes impressoes;
};

}  // namespace formcontatest
