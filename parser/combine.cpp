// Phrase combination: filing new phrases in the chart and trying them
// against their neighbours.
#include "base/list.h"
#include "parser/parser.h"
#include "base/sgh.h"
#include "base/storage.h"

namespace qx {

void ph_append(sgh* g, PhList* l, phrase* p) {
  *l->tail = Mklist(PR(g), p, nullptr);
  l->tail = &(*l->tail)->next;
}

void chart_remove(sgh* g, int rb, list** link) {
  PChart* c = pchart(g);
  list* gone = *link;
  *link = gone->next;
  if (c->phs[rb].tail == &gone->next) c->phs[rb].tail = link;
}

void addphrase(sgh* g, phrase* q) {
  PChart* c = pchart(g);
  if (!c || q->rb < 0 || q->rb >= kChartPos) return;
  ph_append(g, &c->phs[q->rb], q);
  if (c->stop) return;
  if (!okstor(g)) {
    c->outofstor = c->stop = 1;
    return;
  }
}

}  // namespace qx
