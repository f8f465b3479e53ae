// A module of a test: one entry, named by the build, that says which module it is.
extern "C" __attribute__((visibility("default"))) int KORVAL_ENTREE_ESSAI() {
  return KORVAL_VALEUR_ESSAI;
}
