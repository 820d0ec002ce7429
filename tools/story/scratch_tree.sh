# A scratch data tree for the story's Xvfb checks (sourced):
#   scratch_tree SAMPLE DEST   copies SAMPLE to DEST: the data folders of kelo/ and common/ copied
#                              (the game writes there), the rest of those two linked, the others copied
scratch_tree() {
    local top name e
    mkdir -p "$2"
    for top in "$1"/*; do
        name=$(basename "$top")
        if [ "$name" = kelo ] || [ "$name" = common ]; then
            mkdir -p "$2/$name"
            for e in "$top"/*; do
                if [ "$(basename "$e")" = data ]; then cp -r "$e" "$2/$name/"; else ln -s "$e" "$2/$name/"; fi
            done
        else
            cp -r "$top" "$2/"
        fi
    done
}
