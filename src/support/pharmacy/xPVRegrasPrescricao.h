// The arithmetic of a request built from a prescription: doses a day from a posology or a
// control's interval, the solution-to-product parameter, the glycaemia supply list, and the
// kit and item lines one prescription item turns into. No database here, so the rules can be
// read and tested on their own.
#pragma once

#include <QString>
#include <vector>

namespace farmacia {

// Doses a day of a drug item's posology ("8/8 h" is 3, "Se necessário" 0, unknown 1).
int DosesPorDiaPosologia(const QString& posologia);
// The same for the interval of a prescription control ("6/6 hs" is 4).
int DosesPorDiaControle(const QString& intervalo);

// The company parameter naming the product of an intravenous solution, empty when none.
// `prefixoFisiologico`: "Fisiológico 0,9%" followed by more text still matches (the
// prescription tab); otherwise every name is compared whole (the schedule tab).
QString ParametroSolucao(const QString& solucao, const QString& apresentacao, bool prefixoFisiologico);
// The administration schedule's table: names compared whole, and "Fisiológico 0,9%" 1000ml
// and "Venofundin 6%" 500ml add nothing.
QString ParametroSolucaoAprazamento(const QString& solucao, const QString& apresentacao);

// The glycaemia supply products of the parameter text "30014, 1380, ..."; empty text turns
// the supplies off. Entries that are not numbers are ignored.
std::vector<int> ProdutosGlicemia(const QString& parametro);
// True for a control that is a capillary glycaemia.
bool ControleGlicemia(const QString& controle);

struct ConteudoKitPrescrito {
    int produto = 0;
    double quantidade = 1;
    bool multidose = false;
    bool jaDispensado = false;   // a multi-dose product in an exit of the attendance before today
};

struct ItemPrescrito {
    int kit = 0;
    double quantidade = 1;
    QString posologia;
    bool seNecessario = false;
    bool kitComoConteudo = false;   // PACOTE1.PRESCRICAO = 'S'
    std::vector<ConteudoKitPrescrito> conteudo;
};

struct LinhasPrescritas {
    int linhasKit = 0;   // kit lines of quantity 1 of `kit`
    struct Item {
        int produto;
        int linhas;      // item lines of quantity 1
    };
    std::vector<Item> itens;
};

// What one prescription item adds to the request.
LinhasPrescritas LinhasDoItem(const ItemPrescrito& item);

}  // namespace farmacia
