// A writer that reads record items by number: every line below is refused.
void Planted(QVariantList& g, const QVariantList& cables, const QVariantList& design, int offset) {
  g[77] = 0;
  const double x = deck::Number(deck::Item(cables, offset + 3));
  const int install = deck::Integer(deck::Item(design, 3));
  const QVariant first = design.value(13);
}
