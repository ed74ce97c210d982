/*
 * Holds the process's one set of main-window hooks, built on first use.
 */
#include "data/xJanelaPrincipal.h"

GanchosJanelaPrincipal& JanelaPrincipal()
{
    static GanchosJanelaPrincipal ganchos;
    return ganchos;
}
