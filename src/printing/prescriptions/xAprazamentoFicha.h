// The administration schedule of the inpatient prescription sheet: the first hour of the
// grid, the hours over its columns and what each slot of an item row shows, from the
// slot's state and the nurse who scheduled or confirmed it.
#pragma once

#include <QStringList>
#include <QVariant>

// The grid's first hour: the prescription's own start hour when set, else the company's
// `inicioprescricao` when not empty, else config.ini [prescricao] inicio (10 by default).
int InicioAprazamento(const QVariant& horainicio, const QString& parametroInicio, const QString& iniInicio);

// How many columns the grid fills (12, or 8 for a nutrition prescription) and the hours
// between them (2, 3 or 1).
struct LayoutAprazamento {
    int colunas = 12;
    int passo = 2;
};
LayoutAprazamento LayoutDoAprazamento(const QString& intervaloprescricao, const QString& nutricao);

// The twelve hour captions ("hh", modulo 24; a start of 24 reads as 0); the columns
// beyond the layout's are empty.
QStringList HorasAprazamento(int inicio, const LayoutAprazamento& layout);

enum class SimboloAprazamento { Nenhum, Aprazado, Checado, Rodelado };

struct CelulaAprazamento {
    QString texto;
    SimboloAprazamento simbolo = SimboloAprazamento::Nenhum;
    bool negrito = false;
    int usuario = 0;   // the nurse whose code the cell prints (0: none), for the legend
};

// Slot `slot` (1 to 12) with its OK, QX and QC values. A scheduled slot always prints the
// "Aprazado" symbol: a dose only scheduled must never read as given.
CelulaAprazamento CelulaDoSlot(const QString& ok, const QVariant& qx, const QVariant& qc, int slot, int inicio,
                               const LayoutAprazamento& layout);
