// The typing pace of the lookup dialogs: a search waits for a pause in the typing, counted
// in ticks of the form's timer, and the typed text becomes a pattern bound as a parameter.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QEvent;
class QKeyEvent;
class QLineEdit;
class QObject;
class QTimer;
class QWidget;

namespace db {
class DataSet;
}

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

// The text without its trailing blanks (leading ones count: " %A" does not begin with "%").
QString SemBrancosFinais(QString texto);

// Stops a grid's repainting while a list is replaced; repaints on every way out.
class RepinturaSuspensa {
public:
    explicit RepinturaSuspensa(QWidget* grade);
    ~RepinturaSuspensa();
    RepinturaSuspensa(const RepinturaSuspensa&) = delete;
    RepinturaSuspensa& operator=(const RepinturaSuspensa&) = delete;

private:
    QWidget* grade_;
};

// The event handling the lookup dialogs share: keys of the search box go to the dialog's
// own handler (through the exception guard), the box getting the focus restarts a stopped
// timer while the dialog is shown, and Enter in the grid chooses the current row.
struct EventosBusca {
    QWidget* dialogo = nullptr;
    QLineEdit* caixa = nullptr;
    QWidget* grade = nullptr;
    QTimer* timer = nullptr;
    std::function<void(QKeyEvent*, bool& consumida)> teclaCaixa;
    std::function<void()> escolhe;

    // What the event filter returns for an event handled here; nothing for the others.
    std::optional<bool> filtra(QObject* watched, QEvent* event) const;
};

// Esc outside the search box does nothing in the lookup dialogs; true when it was Esc.
bool IgnoraEsc(QKeyEvent* event);

// Down (passo 1) or Up (-1) in the search box: the list one row on, and that row's name
// into the box unless the typed text asks for "contains" with a leading "%".
void PassoNaLista(db::DataSet& lista, int passo, QLineEdit& caixa, const std::function<QString()>& nome);

// The keys of a lookup dialog's search box: Esc closes with result 2, Enter confirms,
// Down and Up step the list (passo 1 and -1), any other key restarts the typing pause.
struct TeclasCaixaBusca {
    std::function<void()> fecha;
    std::function<void()> confirma;
    std::function<void(int passo)> passo;
};
void TrataTeclaCaixa(QKeyEvent& event, bool& consumida, TBuscaIncremental& busca, const TeclasCaixaBusca& teclas);
