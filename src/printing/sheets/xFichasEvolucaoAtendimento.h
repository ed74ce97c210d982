// The emergency and evolution sheets of the installations that print them from the
// attendance record: the emergency sheet and its evolution page, the nursing evolution
// sheet, and the evolution sheet with its continuation page, titled by the evolution kind.
#pragma once

#include <QSize>

#include "printing/sheets/xImpressoAtendimento.h"

class TFicha_EmergZUNTA : public TImpressoAtendimento {
public:
    TFicha_EmergZUNTA();

protected:
    explicit TFicha_EmergZUNTA(const QString& titulo, const QString& identificador);
    void PreencheImpresso(const DadosFicha& d) override;
};

class TFicha_EmergZUNTA2 : public TImpressoAtendimento {
public:
    TFicha_EmergZUNTA2();

protected:
    void PreencheImpresso(const DadosFicha& d) override;
};

// The nursing evolution: the emergency sheet's patient block and an "Evolução" area.
class TFicha_CPSDRAZ1 : public TFicha_EmergZUNTA {
public:
    TFicha_CPSDRAZ1();
    // Its preview's size: the main window's where the installation asks for it
    // ("PaginaTamanhoTela"), else empty (the whole screen).
    static QSize TamanhoPrevia();

protected:
    void PreencheImpresso(const DadosFicha& d) override;
};

// Titled by `Tipo`: "M" "Ficha de Evolução Médica", "E" "Ficha de Evolução da
// Enfermagem"; another kind keeps the design's title.
class TFicha_CPSDRAZ3 : public TImpressoAtendimento {
public:
    TFicha_CPSDRAZ3();
    QString Tipo;

protected:
    explicit TFicha_CPSDRAZ3(bool continuacao);
    void PreencheImpresso(const DadosFicha& d) override;

private:
    bool continuacao_ = false;
};

class TFicha_CPSDRAZ4 : public TFicha_CPSDRAZ3 {
public:
    TFicha_CPSDRAZ4() : TFicha_CPSDRAZ3(true) {}
};

// The title of an evolution sheet for the kind ("" keeps the design's).
QString TituloEvolucaoDRAZ(const QString& tipo);
