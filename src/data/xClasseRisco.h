// The risk classes of an attendance (CPS1.GRAVIDADE) and the colours outside triage
// services send for them. Every desk and list that maps a colour uses this one routine.
#pragma once

#include <QString>
#include <optional>

// "Vermelho" O, "Laranja" L, "Amarelo" A, "Verde" E, "Azul" Z, "Branco" B, compared
// without regard to case, accents or surrounding blanks; nothing for any other colour
// (the attendance then keeps the class it had).
std::optional<QString> GravidadeDaCor(const QString& cor);

// The table of the classes: the cell colour of a class in the lists ("B" silver, empty
// or unknown white), its place in the emergency queue (O 1 ... B 6, empty or unknown 7),
// the word the prints show for it ("VERMELHO" ... "BRANCO", empty for none), and the
// class of a triage priority (1 O, 2 L, 3 A, 4 E, 5 Z, any other B).
struct ClasseRisco {
    QString codigo;
    int vermelho = 255, verde = 255, azul = 255;
    int ordem = 7;
    QString palavra;
};
ClasseRisco ClasseDeRisco(const QString& gravidade);
QString GravidadeDaPrioridade(int prioridade);

// How the risk-classification dialog labels a class: its name ("Azul" ... "Branco", or
// "Sem Classificação definida" for none) on the class colour, with a readable text colour.
struct RotuloClasseRisco {
    QString texto;
    int fundoVermelho = 192, fundoVerde = 192, fundoAzul = 192;   // silver: no class
    bool textoBranco = false;
};
RotuloClasseRisco RotuloDaClasse(const QString& gravidade);
