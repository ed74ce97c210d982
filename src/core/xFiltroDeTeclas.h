// The keys of a box handed to its form: installed as the box's event filter, it passes
// each key press to the form's handler through the central exception guard.
#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;

class FiltroDeTeclas : public QObject {
public:
    // `trata` answers true when it took the key (the box then never sees it).
    FiltroDeTeclas(QObject* dono, std::function<bool(QKeyEvent*)> trata);
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    std::function<bool(QKeyEvent*)> trata_;
};
