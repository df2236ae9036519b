/* Linker script fragment for the demo (cmake/ProgramLayout.cmake): the code that a run
   seldom reaches goes into one output section after the rest (after .fini, which runs at
   exit), so that the blocks the kernel maps around each executed page hold code that runs.
   INSERT keeps the linker's default script; only these input sections move. Our objects are
   built with one section per function, named after its mangled name. */
SECTIONS
{
  .text.rare :
  {
    /* Asked on every start, to pass over Wayland where no compositor runs: first, next to the
       code that runs, whose last block then holds it. */
    *(.text._ZN4plat7wayland6Absent*)
    /* The compiler's cold parts of functions (error paths, throws). */
    *(.text.unlikely .text.*_unlikely .text.unlikely.*)
    /* The window systems a program runs on one at a time (all but X11, the usual one), and
       the file-local functions of their objects, whose names carry no namespace. */
    *(.text._Z*4plat7wayland* .text._Z*4plat8headless* .text._Z*4plat3egl*)
    /* The core's templates made for their windows (plat:: there is the substitution S_). */
    *(.text._Z*INS_7wayland* .text._Z*INS_8headless* .text._Z*INS_3egl*)
    *oglscene_wayland.a:*(.text._ZN12_GLOBAL__N_1* .text._ZL*)
    *oglscene_headless.a:*(.text._ZN12_GLOBAL__N_1* .text._ZL*)
    *oglscene_egl.a:*(.text._ZN12_GLOBAL__N_1* .text._ZL*)
    /* What only a refusal, a failure, a saved frame or a context shared between views
       reaches. */
    *(.text._Z*Refusal* .text._Z*15TooLargeMessage* .text._Z*16ReadErrorMessage* .text._Z*15WriteDiagnostic*)
    *(.text._Z*PngFile* .text._Z*4plat6libpng* .text._Z*15ReadFramePixels* .text._Z*15SaveFrameToFile*)
    *(.text._Z*16MessageBoxWindow* .text._Z*14ShowMessageBox* .text._Z*9ErrorTrap6Handle*)
    *(.text._Z*SharedContext*)
    /* Another toolkit's loop driving ours, and the orbit of the examples' turntables. */
    *(.text._Z*13PrepareToWait* .text._Z*23DispatchPendingMessages* .text._Z*3ogl5orbit*)
  }
}
INSERT AFTER .fini;
