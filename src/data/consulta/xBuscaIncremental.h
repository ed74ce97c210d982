// The typing pace of the lookup dialogs: a search waits for a pause in the typing, counted
// in ticks of the form's timer, and the typed text becomes a pattern bound as a parameter.
#pragma once

#include <QString>

// The pause rule: every change restarts the count; a tick past `limite` with a change
// waiting and a non-blank text says it is time to search. The ticks come from the form's
// timer in the program and from the test itself, so no test ever sleeps.
class TBuscaIncremental {
public:
    explicit TBuscaIncremental(int limite = 10) : limite_(limite) {}

    // A change of the text or a key typed into the box.
    void Alterou()
    {
        ContadorBusca = 0;
        BuscaPendente = true;
    }
    // Enter: the next tick searches (when a change waits).
    void Antecipa() { ContadorBusca = limite_; }
    // Activation and the end of a search.
    void Reinicia()
    {
        ContadorBusca = 0;
        BuscaPendente = false;
    }
    // One tick; true when the search should run now.
    bool Tique(const QString& texto)
    {
        ++ContadorBusca;
        return ContadorBusca > limite_ && BuscaPendente && !texto.trimmed().isEmpty();
    }

    int ContadorBusca = 0;
    bool BuscaPendente = false;

private:
    int limite_;
};

// The pattern a typed text stands for.
struct TermoBusca {
    QString padrao;        // the value bound to the statement
    bool contem = false;   // LIKE: the value holds the term anywhere; else ">=": from the term on

    QString operador() const { return contem ? QStringLiteral("LIKE") : QStringLiteral(">="); }
};

// The term is the text without surrounding blanks. "Busca Parcial" ticked, or a text whose
// first character is "%" (leading blanks count, trailing ones do not), asks for "contains":
// "%" + term + "%"; with "Busca Parcial" the first blank inside the term becomes "%" too,
// so two words are found in that order. Upper-cased unless `maiusculas` is false.
TermoBusca MontaTermoBusca(const QString& texto, bool parcial, bool maiusculas = true);
